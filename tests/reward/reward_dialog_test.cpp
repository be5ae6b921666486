// The reward dialog: its claim and codes, and that the claim tool accepts what it shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/face_strip.h"
#include "dialogs/reward_dialog.h"
#include "engine/constants.h"
#include "engine/reward_codes.h"
#include "engine/reward_random.h"
#include "engine/solving.h"
#include "platform/bmp.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/resources.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/reward/claim_run.h"
#include "tests/reward/system_time.h"

namespace {

// Opens the reward dialog on the headless backend, reads its controls and pixels, and feeds the
// codes it shows to the real claim tool. showRewardDialog returns only after the dialog has
// closed, so each test first queues Steps that act while it is open, and the last of them must
// close it. A step returns false while the dialog is not ready for it. Results are copied into
// locals and checked after the call, together with steps.done(), which shows that the queue was
// worked through. The codes depend on the random seed and the headless clock, so tests that expect
// exact codes set both before opening.
constexpr int LIST = 1002;
constexpr int CONTESTS = 1005;
constexpr int GO_BACK = 2;

// A RewardRandom seed whose first ticket is the one asked for.
int seedForTicket(int ticket) {
    // Tries seeds in turn and compares the first draw after each, as the dialog's ticket is that
    // draw modulo the limit. Seed 1234, for example, gives ticket 3508. The search leaves the
    // generator one draw past the seed it found, so callers must seed again before they open the
    // dialog.
    for (int seed = 1; seed < 1000000; ++seed) {
        rewardRandomSeed(seed);
        if (rewardRandomNext() % REWARD_TICKET_LIMIT == ticket) return seed;
    }
    // Zero is never tried as a seed, so it can stand for "not found".
    return 0;
}

// Holds copies of what the dialog showed, since its window and controls are gone by the time a
// test looks at them.
struct Shown {
    std::string caption;
    std::vector<std::string> lines;
    std::string contestsLabel;
    std::string goBackLabel;
    Rect placed;
    // Starts as true so that a step that never ran cannot pass for a disabled owner.
    bool ownerEnabled = true;
};

// Opens the dialog on the text, reads it, and closes it with Go Back.
Shown openAndRead(std::string_view text) {
    Shown shown;
    Steps steps({[&] {
        WindowId d = headlessDialog("IDD_REWARD");
        if (!d) return false;
        shown.caption = windowText(d);
        shown.lines = listLines(d, LIST);
        shown.contestsLabel = controlText(d, CONTESTS);
        shown.goBackLabel = controlText(d, GO_BACK);
        shown.placed = windowRect(d);
        shown.ownerEnabled = windowEnabled(mainWindow);
        // Must stay last in the step: it closes the dialog, and everything above reads from it.
        return headlessPress(GO_BACK);
    }});
    showRewardDialog(text);
    EXPECT_TRUE(steps.done());
    return shown;
}

using RewardDialog = ViewerTest;

TEST_F(RewardDialog, ShowsTheClaimAndItsThreeCodes) {
    int seed = seedForTicket(42);
    // With seed 0 the test would go on with some other ticket and fail far from the cause.
    ASSERT_NE(seed, 0);
    // Puts the generator back to the start of the seed, so that the dialog's draw is the one that
    // gives 42.
    rewardRandomSeed(seed);
    setHeadlessSystemTime(at(2001, 7, 4, 12, 30, 5));
    Shown shown = openAndRead(endingRewardText());

    EXPECT_EQ(shown.caption, "You've solved Quorb - Trials of Tiles - 4.0");
    const std::vector<std::string> expected{
        "If you are seeing this then you just solved Quorb - Trials of Tiles.",
        "As your reward you will get your name listed at www.seascan.example.",
        "To Claim your reward you need to follow these instructions carefully.",
        "",
        "Copy all 3 coded strings below onto a seperate piece of paper",
        "because you'll need to include all 3 coded strings in your email to -",
        "-----    contest@seascan.example    -----",
        "",
        "Here are the 3 coded Strings",
        "",
        "20010704123005",
        "42-Quorb",
        "RGAMKRSDUSCZVGHX",
        "",
        "Click on contests below to see if the contest is still open.",
        "or just email the codes (the sooner the better).",
    };
    EXPECT_EQ(shown.lines, expected);
    EXPECT_EQ(shown.contestsLabel, std::string(VENDOR_HOST) + "/contests");
    EXPECT_EQ(shown.goBackLabel, "Go Back to game");
    // Not centred: its outer corner at (100, 100).
    EXPECT_EQ(shown.placed.left, 100);
    EXPECT_EQ(shown.placed.top, 100);
    // The main window is locked while the dialog is up and must be usable again once it has
    // closed.
    EXPECT_FALSE(shown.ownerEnabled);
    EXPECT_TRUE(windowEnabled(mainWindow));
    EXPECT_EQ(activeDialog(), 0);
}

// Whatever the moment and the ticket, the organiser's tool takes the three codes as they stand
// and turns them down a second later. A second's digit reseeds the whole scramble; a ticket's
// digit changes only its own letter, and for some draws two digits give the same letter, so a
// changed ticket is tried only where it is known to show.
TEST_F(RewardDialog, ClaimToolAcceptsTheCodesShown) {
    const struct {
        SystemTime time;
        int seed;
        // Null where no other ticket is known to change the check code; only the changed second is
        // tried then.
        const char* otherTicket; // or null
    } openings[] = {
        {at(2001, 7, 4, 12, 30, 5), seedForTicket(42), "43-Quorb"},
        {at(2026, 12, 31, 23, 59, 59), 1, nullptr},
        {at(2004, 2, 29, 0, 0, 0), 777, nullptr},
        {at(2099, 1, 9, 9, 9, 0), seedForTicket(7), "8-Quorb"},
    };
    for (const auto& o : openings) {
        rewardRandomSeed(o.seed);
        setHeadlessSystemTime(o.time);
        Shown shown = openAndRead(endingRewardText());
        // Stops here if lines are missing, since the indexes 10 to 12 below would run past the
        // end.
        ASSERT_EQ(shown.lines.size(), 16u);
        std::string timeCode = shown.lines[10], ticketCode = shown.lines[11],
                    checkCode = shown.lines[12];
        SCOPED_TRACE(timeCode + " " + ticketCode + " " + checkCode);
        ASSERT_EQ(checkCode.size(), 16u);
        for (char c : checkCode)
            EXPECT_TRUE(c >= 'A' && c <= 'Z') << checkCode;

        ToolRun genuine = runClaim({timeCode, ticketCode, checkCode});
        EXPECT_EQ(genuine.status, 0) << genuine.output;

        std::string otherSecond = timeCode;
        // Changes the last digit of the seconds but keeps the time valid: 05 becomes 06, and 59
        // becomes 58 because stepping past '9' would give ':'. An invalid time would be refused as
        // malformed with status 2, which says nothing about the check code.
        otherSecond[13] = otherSecond[13] == '9' ? '8' : static_cast<char>(otherSecond[13] + 1);
        std::vector<std::vector<std::string>> forgeries{{otherSecond, ticketCode, checkCode}};
        // The ticket is changed alone, with the true time, so a refusal can come only from the
        // ticket's own letter.
        if (o.otherTicket) forgeries.push_back({timeCode, o.otherTicket, checkCode});
        for (const auto& forged : forgeries) {
            ToolRun run = runClaim(forged);
            // Status 1 means the codes were well formed but do not belong together.
            EXPECT_EQ(run.status, 1) << forged[0] << " " << forged[1] << ": " << run.output;
        }
    }
}

TEST_F(RewardDialog, EveryOpeningMakesFreshCodes) {
    // Seeded once for both openings, so the second dialog goes on with the draws where the first
    // stopped.
    rewardRandomSeed(1234);
    setHeadlessSystemTime(at(2010, 5, 6, 7, 8, 9));
    Shown first = openAndRead(endingRewardText());
    // 61 seconds take 07:08:09 to 07:09:10, into the next minute. The checks below compare twelve
    // digits, up to the minute, and leave the seconds out.
    headlessWait(61000);
    Shown second = openAndRead(endingRewardText());
    ASSERT_EQ(first.lines.size(), 16u);
    ASSERT_EQ(second.lines.size(), 16u);
    EXPECT_EQ(first.lines[10].substr(0, 12), "201005060708");
    EXPECT_EQ(second.lines[10].substr(0, 12), "201005060709");
    EXPECT_NE(first.lines[12], second.lines[12]);
}

TEST_F(RewardDialog, RewardTextTooLongForItsBufferIsCut) {
    std::string text(200, 'x');
    // Four characters replace four, so the text stays 200 long. The marked start shows that the
    // cut takes the end away.
    text.replace(0, 4, "fame");
    Shown shown = openAndRead(text);
    ASSERT_EQ(shown.lines.size(), 16u);
    // The full stop after the text must still be there, so the sentence is built from the cut text
    // and not itself cut.
    EXPECT_EQ(shown.lines[1], "As your reward you will get " + text.substr(0, 79) + ".");
    // The rest of the dialog is untouched by it.
    EXPECT_EQ(shown.lines[2],
              "To Claim your reward you need to follow these instructions carefully.");
    EXPECT_EQ(shown.lines[15], "or just email the codes (the sooner the better).");
}

TEST_F(RewardDialog, ClosesByEnterEscOrCloseBox) {
    const struct {
        const char* how;
        std::function<bool()> close;
    } ways[] = {
        {"Go Back to game", [] { return headlessPress(GO_BACK); }},
        // Go Back has the focus, so Enter cannot open the contest page by mistake.
        {"Enter",
         [] {
             headlessKey(KEY_ENTER);
             return true;
         }},
        {"Esc",
         [] {
             headlessKey(KEY_ESCAPE);
             return true;
         }},
        {"close box",
         [] {
             headlessCloseBox(headlessDialog("IDD_REWARD"));
             return true;
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // The four openings share one test, so each begins without the events of the one before.
        clearHeadlessEvents();
        // The first step holds the closing action back until the dialog exists; a key sent earlier
        // would have no dialog to reach.
        Steps steps({[] { return headlessDialog("IDD_REWARD") != 0; }, way.close});
        showRewardDialog(endingRewardText());
        EXPECT_TRUE(steps.done());
        EXPECT_EQ(activeDialog(), 0);
        // None of the ways out may count as a press on the contests button.
        EXPECT_TRUE(openedUrls().empty());
    }
}

// The reward banner's rectangle runs ten rows past the bitmap's foot: those rows keep the
// dialog's grey.
TEST_F(RewardDialog, PaintsTheBannersAndTheFaces) {
    Surface faces = facesBitmap();
    // The banner is read from row 557 and is 40 rows high, so it ends exactly at the foot of the
    // bitmap: 557 + 40 = 597. Another height would make the comparison below meaningless.
    ASSERT_EQ(faces.height, 597);
    // The counts of differing pixels start at -1 because 0 means a perfect match, which a step
    // that never ran must not report.
    int logo = -1, banner = -1, face = -1, greyBelow = 0;
    std::uint32_t interval = 0;
    Steps steps({[&] {
        WindowId d = headlessDialog("IDD_REWARD");
        // Waits for the painting as well as for the window; before that the pixels are not yet
        // those of the dialog.
        if (!d || paintPending(d)) return false;
        const Surface& client = windowSurface(d);
        logo = differingPixels(client, 100, 15, 327, 66, faces, 108, 367);
        banner = differingPixels(client, 13, 110, 400, 40, faces, 100, 557);
        face = differingPixels(client, 7, 2, 87, 87, faces, 1, 1);
        // The banner's 40 rows fill 110 to 149, so the ten rows left of its rectangle are 150 to
        // 159, over the same 400 columns from 13 to 412.
        for (int y = 150; y < 160; ++y)
            for (int x = 13; x < 413; ++x)
                if (pixelAt(client, x, y) == rgb(192, 192, 192)) ++greyBelow;
        // Read while the dialog is open, as the timer belongs to its window.
        interval = timerInterval(d, FACE_TIMER);
        return headlessPress(GO_BACK);
    }});
    showRewardDialog(endingRewardText());
    ASSERT_TRUE(steps.done());
    EXPECT_EQ(logo, 0);
    EXPECT_EQ(banner, 0);
    EXPECT_EQ(face, 0);
    EXPECT_EQ(greyBelow, 400 * 10);
    EXPECT_EQ(interval, 2500u);
}

TEST_F(RewardDialog, ContestsButtonOpensThePageEachTime) {
    bool stillOpen = false;
    std::vector<std::string> linesBefore, linesAfter;
    Steps steps({[&] {
                     if (!headlessDialog("IDD_REWARD")) return false;
                     // Read before the first press, to compare with the list after the third.
                     linesBefore = listLines(headlessDialog("IDD_REWARD"), LIST);
                     return headlessPress(CONTESTS);
                 },
                 [] { return headlessPress(CONTESTS); }, [] { return headlessPress(CONTESTS); },
                 [&] {
                     stillOpen = headlessDialog("IDD_REWARD") != 0;
                     linesAfter = listLines(headlessDialog("IDD_REWARD"), LIST);
                     // The presses leave the dialog open, so this key is what lets
                     // showRewardDialog return.
                     headlessKey(KEY_ESCAPE);
                     return true;
                 }});
    showRewardDialog(endingRewardText());
    ASSERT_TRUE(steps.done());
    EXPECT_TRUE(stillOpen);
    // The page opened ends in .htm, while the button's label stops at /contests.
    std::string page = std::string(VENDOR_HOST) + "/contests.htm";
    // Three presses must give three entries: repeated openings are neither merged nor blocked.
    EXPECT_EQ(openedUrls(), (std::vector<std::string>{page, page, page}));
    EXPECT_EQ(linesAfter, linesBefore) << "the codes stay as they were while it is open";
    EXPECT_EQ(activeDialog(), 0);
}

} // namespace

namespace {
// A picture for a person to look at, written only when QUORB_PREVIEW_DIR names a folder.
TEST_F(RewardDialog, Preview) {
    if (!std::getenv("QUORB_PREVIEW_DIR")) GTEST_SKIP() << "set QUORB_PREVIEW_DIR for pictures";
    // A fixed time gives the same time code in the picture on each run.
    setHeadlessSystemTime(at(2001, 7, 4, 12, 30, 5));
    Steps steps({[] { return headlessDialog("IDD_REWARD") != 0; },
                 watchFor(5000), // into the faces' gathering monogram
                 [] {
                     previewWindow(headlessDialog("IDD_REWARD"), "reward");
                     // The variable is read again because the lambda does not capture the first
                     // result; a null pointer must not reach std::string.
                     if (const char* dir = std::getenv("QUORB_PREVIEW_DIR"))
                         saveDesktopPng(std::string(dir) + "/reward-desktop.png");
                     return headlessPress(GO_BACK);
                 }});
    showRewardDialog(endingRewardText());
    EXPECT_TRUE(steps.done());
}
} // namespace
