// The recorder on a disk that fills up: a header that cannot be saved starts no recording, and
// records lost on the way are told once the recording ends, never silently dropped.
#include <csignal>
#include <sys/resource.h>

#include "tests/movie/movie_fixture.h"

namespace {

// A file size limit of `bytes` for as long as it lives: a write past it fails with EFBIG, as a
// full disk fails one with ENOSPC, and the game says "the disk is full" for both.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit cut = saved;
        cut.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &cut);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

  private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

std::vector<std::string> messageBoxTexts() {
    std::vector<std::string> texts;
    for (const HeadlessEvent& e : headlessEvents())
        if (e.kind == "messagebox") texts.push_back(e.text);
    return texts;
}

void dismissEveryMessageBox() {
    setHeadlessIdle([] { headlessDismissMessageBox(); });
}

void dispatchWaitingMessages() {
    Message message;
    while (peekMessage(message))
        if (message.window == mainWindow) dispatchMessage(message);
}

std::vector<std::string> folderNames() {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator("."))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST_F(RecorderTest, AHeaderThatCannotBeSavedStartsNoRecordingAndSaysWhy) {
    dismissEveryMessageBox();
    std::vector<std::string> before = folderNames();
    {
        FileSizeLimit limit(100); // less than a header's 556 bytes
        handleCharKey(KEY_CTRL_C);
        handleCharKey('a'); // not recording: nothing to write
    }
    EXPECT_EQ(movieState.recording, 0);
    EXPECT_EQ(movieState.movieName[0], 0) << "the next try names its movie afresh";
    EXPECT_EQ(folderNames(), before) << "no header, no events, no temporary file";
    EXPECT_STRNE(std::strstr(logLastError, "cannot be saved"), nullptr) << logLastError;
    std::vector<std::string> told = messageBoxTexts();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "The demonstration cannot be recorded: its movie file could not be saved "
                       "(the disk is full).");

    // With room again the same keys record as ever.
    handleCharKey(KEY_CTRL_C);
    EXPECT_EQ(movieState.recording, 1);
    EXPECT_TRUE(fs::exists(ANNAS_MOVIE + ".mov"));
}

TEST_F(RecorderTest, RecordsLostToAFullDiskAreToldWhenTheRecordingEnds) {
    attachMainWindow(mainWindow);
    dismissEveryMessageBox();
    handleCharKey(KEY_CTRL_C);
    {
        // Room for 18 of the 200 records; the rest fail on the way.
        FileSizeLimit limit(18 * EVENT_RECORD_BYTES);
        for (int i = 0; i < 200; ++i)
            handleCharKey('a' + i % 26);
        EXPECT_TRUE(messageBoxTexts().empty()) << "the demonstration goes on undisturbed";
    }
    EXPECT_EQ(fs::file_size(ANNAS_MOVIE + ".cap"), 18u * EVENT_RECORD_BYTES);
    handleCharKey(KEY_CTRL_C);
    dispatchWaitingMessages();
    std::vector<std::string> told = messageBoxTexts();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "The demonstration " + ANNAS_MOVIE +
                           " could not be written in full: the disk is full. The movie stops "
                           "where the writing failed.");

    // Told once: a next recording that loses nothing says nothing.
    std::string text;
    EXPECT_FALSE(takeRecordingLoss(text));
    clearHeadlessEvents();
    handleCharKey(KEY_CTRL_C);
    handleCharKey('z');
    EXPECT_TRUE(endRecordingOnDestroy());
    EXPECT_FALSE(takeRecordingLoss(text));
}
