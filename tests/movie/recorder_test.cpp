// The movie recorder: its files, its records byte for byte, and stopping through the shell.
#include "tests/movie/movie_fixture.h"

namespace {

TEST_F(RecorderTest, StartWritesTheProfileAndTheHeaderFromTheStateInMemory) {
    puzzleState.unlockedCount = 5;
    puzzleState.clickCount = 17;
    puzzleState.board.colours[3] = 2;
    std::string image = profileImage();

    handleCharKey(KEY_CTRL_C);

    EXPECT_EQ(movieState.recording, 1);
    EXPECT_EQ(std::string(movieState.movieName), ANNAS_MOVIE);
    std::string header = fileText(ANNAS_MOVIE + ".mov");
    EXPECT_EQ(header.size(), 556u);
    EXPECT_EQ(header, image);
    EXPECT_EQ(fileText("Anna.ply"), image);
    // The event file waits for the first event.
    EXPECT_FALSE(fs::exists(ANNAS_MOVIE + ".cap"));
    EXPECT_EQ(movieState.eventFile, nullptr);
}

TEST_F(RecorderTest, KeysAndPointerMarksAreRecordedByteForByte) {
    handleCharKey(KEY_CTRL_C);
    handleCharKey('-');
    handleCharKey(27);
    pointAt(150, 60); // column 1, row 0, remainder (51, 60)
    handleCharKey(KEY_CTRL_G);
    pointAt(3 * 99 + 98, 2 * 99 + 50); // column 3, row 2, right edge
    handleCharKey(KEY_CTRL_G);
    handleCharKey(255);

    // Read while the file is still open: every record is on disk as soon as it is made.
    EXPECT_EQ(events(), "00000 0003 0045 0000 0000 0000\r\n"
                        "00000 0003 0027 0000 0000 0000\r\n"
                        "00000 0002 0001 0000 0005 0000\r\n"
                        "00000 0002 0003 0002 0001 0000\r\n"
                        "00000 0003 0255 0000 0000 0000\r\n");
}

TEST_F(RecorderTest, ValuesOutsideTheFieldWidthArePinnedSoEveryRecordStays32Bytes) {
    handleCharKey(KEY_CTRL_C);
    recordEvent(3, -5, 12345, 9999, 0);
    handleCharKey(0x1F600); // a code too wide for the field
    EXPECT_EQ(events(), "00000 0003 0000 9999 9999 0000\r\n"
                        "00000 0003 9999 0000 0000 0000\r\n");
}

TEST(CellPartTest, CentreBandIsStrictAndTheDiagonalsSplitTheRest) {
    struct Case {
        int rx, ry;
        CellPart part;
    };
    const Case cases[] = {
        {50, 50, PART_CENTRE},
        {25, 25, PART_CENTRE},
        {73, 73, PART_CENTRE},
        {25, 73, PART_CENTRE},
        {24, 50, PART_LEFT},
        {74, 50, PART_RIGHT},
        {50, 24, PART_TOP},
        {50, 74, PART_BOTTOM},
        {24, 24, PART_TOP},
        {74, 74, PART_RIGHT},
        {0, 0, PART_TOP},
        {98, 98, PART_RIGHT},
        {98, 0, PART_TOP},
        {0, 98, PART_LEFT},
        {89, 10, PART_RIGHT},
        {10, 89, PART_BOTTOM},
        {10, 10, PART_TOP},
        {0, 50, PART_LEFT},
        {98, 50, PART_RIGHT},
        {50, 0, PART_TOP},
        {50, 98, PART_BOTTOM},
        // Just left of or above the board the remainder is negative.
        {-10, 50, PART_LEFT},
        {50, -1, PART_TOP},
        {-50, -50, PART_TOP},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellPart(c.rx, c.ry), c.part) << "(" << c.rx << ", " << c.ry << ")";
}

TEST_F(RecorderTest, PointerOffTheBoardMarksOnlyWithinOneCellLeftOrAbove) {
    handleCharKey(KEY_CTRL_C);
    struct Case {
        int x, y;
    };
    // Beyond the right or bottom edge, or a whole cell or more left of or above it: nothing.
    const Case off[] = {{396, 50}, {50, 396}, {500, 500}, {-99, 50}, {50, -99}, {-200, -200}};
    for (const Case& c : off) {
        pointAt(c.x, c.y);
        handleCharKey(KEY_CTRL_G);
    }
    EXPECT_FALSE(fs::exists(ANNAS_MOVIE + ".cap"));

    pointAt(-50, 50); // column 0 by truncation, remainder (-50, 50)
    handleCharKey(KEY_CTRL_G);
    pointAt(150, -1); // row 0 by truncation
    handleCharKey(KEY_CTRL_G);
    pointAt(395, 395);
    handleCharKey(KEY_CTRL_G);
    EXPECT_EQ(events(),
              record(2, 0, 0, PART_LEFT) + record(2, 1, 0, PART_TOP) + record(2, 3, 3, PART_RIGHT));
}

TEST_F(RecorderTest, MarksReadADoubledBoardAtItsOwnScale) {
    destroyWindow(mainWindow);
    boardScale = 2;
    openMainWindow();
    handleCharKey(KEY_CTRL_C);
    pointAt(2 * 150, 2 * 60);
    handleCharKey(KEY_CTRL_G);
    pointAt(791, 791);
    handleCharKey(KEY_CTRL_G);
    EXPECT_EQ(events(), record(2, 1, 0, PART_CENTRE) + record(2, 3, 3, PART_RIGHT));
}

TEST_F(RecorderTest, WhileNotRecordingNoKeyRecordsAnything) {
    openCommentaryDialog = countDialog;
    pointAt(50, 50);
    for (int code : {KEY_CTRL_J, KEY_CTRL_G, 27, int('-'), int('a'), 0})
        handleCharKey(code);
    EXPECT_EQ(dialogOpened, 0);
    EXPECT_EQ(movieState.recording, 0);
    EXPECT_EQ(movieState.eventFile, nullptr);
    // Only the last-player file that entering wrote is there.
    for (const auto& entry : fs::directory_iterator(work))
        EXPECT_EQ(entry.path().filename(), "Quorb.rec");
}

TEST_F(RecorderTest, CtrlJWhileRecordingOpensTheDialogAndRecordsNothingItself) {
    handleCharKey(KEY_CTRL_C);
    openCommentaryDialog = nullptr;
    handleCharKey(KEY_CTRL_J); // no dialog: nothing happens
    EXPECT_EQ(movieState.eventFile, nullptr);
    openCommentaryDialog = countDialog;
    handleCharKey(KEY_CTRL_J);
    EXPECT_EQ(dialogOpened, 1);
    EXPECT_FALSE(fs::exists(ANNAS_MOVIE + ".cap"));
    EXPECT_EQ(movieState.recording, 1);
}

TEST_F(RecorderTest, EmptyCommentaryIsLengthTenAndFiveLineEnds) {
    handleCharKey(KEY_CTRL_C);
    const std::string empty[COMMENTARY_LINES];
    recordCommentary(empty);
    EXPECT_EQ(events(), record(4, 10, 0, 0) + "\r\n\r\n\r\n\r\n\r\n");
}

TEST_F(RecorderTest, CommentaryLinesLoseLeadingBlanksAndStopAt99Characters) {
    handleCharKey(KEY_CTRL_C);
    handleCharKey('x');
    std::string long150(150, 'a');
    std::string blanksThen99 = "   " + std::string(99, 'b'); // cut first, then the blanks go
    const std::string lines[COMMENTARY_LINES] = {"   Hello", "", "two  words ", long150,
                                                 blanksThen99};
    recordCommentary(lines);
    int length = 5 + 0 + 11 + 99 + 96 + 10;
    EXPECT_EQ(events(), record(3, 'x', 0, 0) + record(4, length, 0, 0) +
                            "Hello\r\n\r\ntwo  words \r\n" + std::string(99, 'a') + "\r\n" +
                            std::string(96, 'b') + "\r\n");
    // The largest page fits the field.
    const std::string full[COMMENTARY_LINES] = {long150, long150, long150, long150, long150};
    recordCommentary(full);
    EXPECT_NE(events().find(record(4, 505, 0, 0)), std::string::npos);
}

TEST_F(RecorderTest, RecordingStoppedBeforeAnyEventLeavesTheEventFileAlone) {
    writeText(ANNAS_MOVIE + ".cap", "an earlier run's movie");
    writeText(".cap", "older still");
    handleCharKey(KEY_CTRL_C);
    handleCharKey(KEY_CTRL_C);
    EXPECT_EQ(fileText(ANNAS_MOVIE + ".cap"), "an earlier run's movie");
    EXPECT_EQ(fileText(".cap"), "older still");
    // The earlier run's name is taken, so this recording is the second of that second.
    EXPECT_TRUE(fs::exists(ANNAS_MOVIE + "-2.mov"));
    EXPECT_FALSE(fs::exists(ANNAS_MOVIE + ".mov"));
}

// Two runs that start a recording in the same second (a clock set back, a machine without one)
// make two movies: the earlier one's files keep every byte, the new one takes the next suffix.
TEST_F(RecorderTest, ARecordingNeverReplacesAnEarlierMovieOfTheSameName) {
    struct Case {
        const char* what;
        std::vector<std::string> earlier; // the files of the earlier movies
        std::string expected;             // the name this recording takes
    };
    const Case cases[] = {
        {"an earlier event file", {".cap"}, ANNAS_MOVIE + "-2"},
        {"an earlier header", {".mov"}, ANNAS_MOVIE + "-2"},
        {"a whole earlier movie", {".mov", ".cap"}, ANNAS_MOVIE + "-2"},
        {"two earlier movies", {".mov", ".cap", "-2.mov", "-2.cap"}, ANNAS_MOVIE + "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetMovieState();
        for (const fs::directory_entry& e : fs::directory_iterator("."))
            if (e.path().filename().string().rfind("Anna_", 0) == 0) fs::remove(e.path());
        std::string earlierCap(1280, 'e');
        for (const std::string& suffix : c.earlier)
            writeText(ANNAS_MOVIE + suffix, earlierCap + suffix);
        handleCharKey(KEY_CTRL_C);
        handleCharKey('q');
        EXPECT_EQ(std::string(movieState.movieName), c.expected);
        EXPECT_EQ(fileText(c.expected + ".cap"), record(3, 'q', 0, 0));
        EXPECT_EQ(fs::file_size(c.expected + ".mov"), 556u);
        for (const std::string& suffix : c.earlier)
            EXPECT_EQ(fileText(ANNAS_MOVIE + suffix), earlierCap + suffix) << suffix;
    }
}

TEST_F(RecorderTest, BlanksInTheMovieNameBecomeUnderscoresInTheNameAndBothFiles) {
    std::strcpy(movieState.movieName, "my first movie ");
    handleCharKey(KEY_CTRL_C);
    handleCharKey('a');
    EXPECT_STREQ(movieState.movieName, "my_first_movie_");
    EXPECT_TRUE(fs::exists("my_first_movie_.mov"));
    EXPECT_EQ(fileText("my_first_movie_.cap"), record(3, 'a', 0, 0));

    // A player's name with a blank comes out the same way.
    resetMovieState();
    enterAs("Anna Lee");
    handleCharKey(KEY_CTRL_C);
    EXPECT_STREQ(movieState.movieName, "Anna_Lee_20261231_061500");
    EXPECT_TRUE(fs::exists("Anna_Lee_20261231_061500.mov"));
}

TEST_F(RecorderTest, AMovieNameTheFileSystemWouldRefuseFallsBackToTheTime) {
    for (const char* player : {"", "a/b", "x:y", "what?"}) {
        resetMovieState();
        std::memset(playerName, 0, sizeof playerName);
        std::strcpy(playerName, player);
        handleCharKey(KEY_CTRL_C);
        EXPECT_STREQ(movieState.movieName, "movie_20261231_061500") << player;
        EXPECT_TRUE(fs::exists("movie_20261231_061500.mov")) << player;
        fs::remove("movie_20261231_061500.mov"); // the next player's movie would take "-2"
    }
    EXPECT_FALSE(fs::exists("a"));
}

// Hands every waiting message for the main window to its window procedure.
void dispatchWaiting() {
    Message message;
    while (peekMessage(message))
        if (message.window == mainWindow) dispatchMessage(message);
}

TEST_F(RecorderTest, StopAsksForANewWindowWhoseDestroySavesNothing) {
    attachMainWindow(mainWindow);
    puzzleState.clickCount = 3;
    handleCharKey(KEY_CTRL_C);
    std::string saved = fileText("Anna.ply");
    puzzleState.clickCount = 25; // played during the recording

    // The recorder asks the shell's window to close and open again; the shell does the rest.
    handleCharKey(KEY_CTRL_C);
    EXPECT_EQ(ShellState, SHELL_QUIT);
    EXPECT_TRUE(windowExists(mainWindow));
    dispatchWaiting();
    EXPECT_EQ(ShellState, SHELL_REOPEN);
    EXPECT_FALSE(windowExists(mainWindow));
    EXPECT_EQ(movieState.recording, 0);
    EXPECT_EQ(fileText("Anna.ply"), saved);

    // The window comes back with the profile from the start of the recording, and closes
    // into a save as usual now that no recording runs.
    loadPlayer();
    EXPECT_EQ(puzzleState.clickCount, 3);
    openMainWindow();
    attachMainWindow(mainWindow);
    puzzleState.clickCount = 4;
    destroyWindow(mainWindow);
    loadPlayer();
    EXPECT_EQ(puzzleState.clickCount, 4);
}

TEST_F(RecorderTest, QuittingWhileRecordingSavesNothingEither) {
    attachMainWindow(mainWindow);
    puzzleState.clickCount = 3;
    handleCharKey(KEY_CTRL_C);
    puzzleState.clickCount = 25;
    destroyWindow(mainWindow); // the close box
    EXPECT_EQ(ShellState, SHELL_QUIT);
    EXPECT_EQ(movieState.recording, 0);
    loadPlayer();
    EXPECT_EQ(puzzleState.clickCount, 3);
}

TEST_F(RecorderTest, ASecondRecordingKeepsTheNameAndAppendsToTheOpenEventFile) {
    attachMainWindow(mainWindow);
    handleCharKey(KEY_CTRL_C);
    handleCharKey('a');
    handleCharKey(KEY_CTRL_C);
    dispatchWaiting();
    loadPlayer();
    openMainWindow();

    setHeadlessSystemTime({2026, 12, 4, 31, 7, 0, 0, 0});
    puzzleState.clickCount = 9;
    std::string image = profileImage();
    handleCharKey(KEY_CTRL_C);
    EXPECT_EQ(std::string(movieState.movieName), ANNAS_MOVIE);
    EXPECT_EQ(fileText(ANNAS_MOVIE + ".mov"), image);
    handleCharKey('b');
    EXPECT_EQ(events(), record(3, 'a', 0, 0) + record(3, 'b', 0, 0));
    for (const auto& entry : fs::directory_iterator(work))
        EXPECT_EQ(entry.path().string().find("0700"), std::string::npos) << entry.path();
}

TEST_F(RecorderTest, AFailedOpenDropsTheEventAndTheNextOneTriesAgain) {
    handleCharKey(KEY_CTRL_C);
    fs::create_directory(ANNAS_MOVIE + ".cap"); // something in the way
    handleCharKey('a');
    EXPECT_EQ(movieState.eventFile, nullptr);
    fs::remove(ANNAS_MOVIE + ".cap");
    handleCharKey('b');
    EXPECT_EQ(events(), record(3, 'b', 0, 0));
}

} // namespace
