// The player selection dialog: the welcome, the listed profiles, typing and picking a name,
// entering and cancelling, stray files, and names that can't be files.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bmp.h"
#include "platform/draw.h"
#include "platform/headless/png.h"
#include "platform/resources.h"
#include "players/player_dialog.h"
#include "tests/dialogs/dialog_fixture.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Holds copies of everything the tests check, so they can still compare it after the dialog has
// closed. A `selected` of -1 means that no row is picked.
struct Look {
    std::string caption;
    Lines welcome;
    Lines names;
    int selected = -1;
    std::string field;
    std::string button;
    bool enabled = false;
    int focus = 0;
};

// The values are matched to Look's fields by position alone. Swapping two fields of the same type,
// such as `welcome` and `names`, would still compile but fill them the wrong way round.
Look lookAt(WindowId d) {
    return {windowText(d),
            listLines(d, PLAYER_WELCOME_LIST),
            listLines(d, PLAYER_NAME_BOX),
            listSelection(d, PLAYER_NAME_BOX),
            controlText(d, PLAYER_NAME_BOX),
            controlText(d, PLAYER_ENTER_BUTTON),
            controlEnabled(d, PLAYER_ENTER_BUTTON),
            focusedControl(d)};
}

// The button's text for a player who is already known, picked from the list or taken from the last
// player file. The name goes in exactly as given.
std::string backText(const std::string& name) {
    return "Welcome Back " + name + " - Click Here To Enter Quorb-Rat-ory";
}
// The button's text while a new name is being typed. Nothing is trimmed, cut or escaped here, so
// callers pass the name in the form the button should show, such as "Tom && Jo".
std::string typedText(const std::string& name) {
    return name + " - Click Here to enter lab when name is complete";
}

// Each test lays out files, then hands run() a script made of the small action builders below. The
// builders only make functions: nothing is typed or pressed until the dialog is running.
class PlayerDialogTest : public DialogTest {
  protected:
    // Runs the dialog: `look` is filled once it is up, then the actions run one per idle pass.
    int run(Look& look, std::vector<std::function<bool()>> actions) {
        // The first look goes ahead of the caller's actions, so `look` shows the dialog before the
        // script has typed or pressed anything.
        std::vector<std::function<bool()>> all;
        all.push_back([&look] {
            WindowId d = headlessDialog("IDD_PLAYER");
            if (!d) return false;
            look = lookAt(d);
            return true;
        });
        for (auto& a : actions)
            all.push_back(std::move(a));
        // The steps have to be in place before runPlayerDialog(), which returns only once the
        // dialog has ended. A script therefore needs a last action that closes it, by entering or
        // cancelling.
        Steps steps(std::move(all));
        int result = runPlayerDialog();
        EXPECT_TRUE(steps.done());
        return result;
    }

    // The text is captured by value because the action runs long after this call has returned,
    // when the caller's temporary string is gone.
    static std::function<bool()> type(const std::string& text) {
        return [text] {
            headlessType(text);
            return true;
        };
    }
    static std::function<bool()> key(int k) {
        return [k] {
            headlessKey(k);
            return true;
        };
    }
    static std::function<bool()> press(int id) {
        return [id] { return headlessPress(id); };
    }
    // Looks at the dialog as it stands now.
    static std::function<bool()> snapshot(Look& look) {
        // Only a reference is kept, so the Look must outlive run(). The place in the script
        // decides what is seen: in {type("Anna"), snapshot(typed), press(...)} it is the state
        // after typing and before entering.
        return [&look] {
            look = lookAt(headlessDialog("IDD_PLAYER"));
            return true;
        };
    }
    static std::function<bool()> cancel() { return key(KEY_ESCAPE); }

    // symlink_status looks at the link itself and not at its target, so a link counts as existing
    // wherever it points. The error code overload keeps a missing file from throwing.
    static bool exists(const char* name) {
        std::error_code ignored;
        return fs::symlink_status(name, ignored).type() != fs::file_type::not_found;
    }
    // The file has a fixed size of 20 bytes: up to 19 characters and a closing zero. The name is
    // read up to the first zero, so whatever follows it plays no part in the comparison.
    static std::string lastPlayerName() {
        std::vector<unsigned char> bytes = fileBytes(LAST_PLAYER_FILE_NAME);
        // This has to be EXPECT, since ASSERT can't be used in a function that returns a value.
        // That is why the next line still has to cope with an empty file.
        EXPECT_EQ(bytes.size(), 20u);
        return bytes.empty() ? "" : std::string(reinterpret_cast<const char*>(bytes.data()));
    }
};

TEST_F(PlayerDialogTest, FirstStartInAnEmptyDirectory) {
    Look first, typed;
    int result = run(first, {type("Anna"), snapshot(typed), press(PLAYER_ENTER_BUTTON)});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(first.caption, "Quorb - Trials of Tiles - 4.0 by Tilwright");
    // Stops the test here if the count is wrong, since the next line indexes into the list.
    ASSERT_EQ(first.welcome.size(), 16u);
    EXPECT_EQ(first.welcome[0], "Hello there, and welcome to the front door of the Quorb-Rat-ory!");
    EXPECT_TRUE(first.names.empty());
    EXPECT_EQ(first.field, "");
    EXPECT_EQ(first.button, "Welcome New Player - Enter Name above to play game");
    EXPECT_FALSE(first.enabled);
    EXPECT_EQ(first.focus, PLAYER_NAME_BOX) << "the name box takes the focus";

    EXPECT_EQ(typed.button, typedText("Anna"));
    EXPECT_TRUE(typed.enabled);

    EXPECT_EQ(fileBytes(LAST_PLAYER_FILE_NAME).size(), 20u);
    EXPECT_EQ(lastPlayerName(), "Anna");
    EXPECT_STREQ(playerName, "Anna");
    // The dialog only settled the name. Loading is a separate step, and as no Anna.ply was ever
    // written here it starts her at puzzle 0 with one puzzle unlocked.
    loadPlayer();
    EXPECT_EQ(puzzleState.puzzleIndex, 0) << "a new player";
    EXPECT_EQ(puzzleState.unlockedCount, 1);
}

TEST_F(PlayerDialogTest, TypedNamesLoseLeadingBlanksAndStopAt19) {
    Look bob, emptied, longName;
    // "   Bob" puts six characters in the field, blanks included, so six backspaces are needed to
    // empty it. The long name has 23 characters: the field keeps them all, while the button and
    // the saved file stop at 19.
    int result = run(bob, {type("   Bob"), snapshot(bob), key(KEY_BACKSPACE), key(KEY_BACKSPACE),
                           key(KEY_BACKSPACE), key(KEY_BACKSPACE), key(KEY_BACKSPACE),
                           key(KEY_BACKSPACE), snapshot(emptied), type("iiiiijjjjjiiiiijjjjjiii"),
                           snapshot(longName), press(PLAYER_ENTER_BUTTON)});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(bob.button, typedText("Bob"));
    EXPECT_TRUE(bob.enabled);
    EXPECT_EQ(emptied.field, "");
    // A field that has been emptied again shows a different prompt from the one a new player is
    // greeted with.
    EXPECT_EQ(emptied.button, "Enter Name Above to Play Game");
    EXPECT_FALSE(emptied.enabled);
    EXPECT_EQ(longName.field, "iiiiijjjjjiiiiijjjjjiii");
    EXPECT_EQ(longName.button, typedText("iiiiijjjjjiiiiijjjj"));
    EXPECT_EQ(lastPlayerName(), "iiiiijjjjjiiiiijjjj");
}

// Blanks at either end of a typed name go: "Bob  " would make a profile that lists just like
// Bob's. One saved under such a name before is still listed and played under its whole name.
TEST_F(PlayerDialogTest, TypedNamesLoseTrailingBlanksButOldProfilesWithThemStillPlay) {
    Look typed;
    // `typed` serves both as the opening look and as the snapshot. The snapshot runs later and
    // overwrites it, so the checks below see the state after typing.
    EXPECT_EQ(run(typed, {type("  Bob \t "), snapshot(typed), press(PLAYER_ENTER_BUTTON)}), 1);
    EXPECT_EQ(typed.button, typedText("Bob"));
    EXPECT_EQ(lastPlayerName(), "Bob");

    // Here nothing is typed, so the name comes from the file and must keep both blanks. Trimming
    // it would look for Ann.ply and lose the progress stored in "Ann  .ply".
    writeLastPlayerFile("Ann  ");
    writeBytes("Ann  .ply", profileBytes(5));
    Look look;
    EXPECT_EQ(run(look, {press(PLAYER_ENTER_BUTTON)}), 1);
    EXPECT_EQ(look.names, Lines{"Ann  "});
    EXPECT_EQ(look.selected, 0);
    EXPECT_EQ(look.button, backText("Ann  "));
    EXPECT_TRUE(look.enabled);
    EXPECT_EQ(lastPlayerName(), "Ann  ");
    loadPlayer();
    EXPECT_EQ(puzzleState.unlockedCount, 5) << "the old profile's progress";
}

TEST_F(PlayerDialogTest, TheLastPlayerIsSelectedIgnoringLetterCase) {
    // The two spellings differ on purpose. The list and the field show the file's "Anna", while
    // the button and the saved name keep the last player file's "anna".
    writeLastPlayerFile("anna");
    writeBytes("Anna.ply", profileBytes(5));
    Look look;
    int result = run(look, {press(PLAYER_ENTER_BUTTON)});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(look.names, Lines{"Anna"});
    EXPECT_EQ(look.selected, 0);
    EXPECT_EQ(look.field, "Anna");
    EXPECT_EQ(look.button, backText("anna"));
    EXPECT_TRUE(look.enabled);
    EXPECT_EQ(look.focus, PLAYER_ENTER_BUTTON);
    EXPECT_EQ(lastPlayerName(), "anna");

    // The window start finds Anna's progress under her file's own spelling, and keeps it there.
    loadPlayer();
    EXPECT_EQ(puzzleState.unlockedCount, 5);
    ASSERT_TRUE(savePlayer(""));
    EXPECT_TRUE(exists("Anna.ply"));
    EXPECT_FALSE(exists("anna.ply"));
}

TEST_F(PlayerDialogTest, ProfilesOfAnotherSizeAreDeleted) {
    // Both passes write the same files again, because the first pass has already had two of them
    // deleted.
    for (bool lastPlayerKnown : {true, false}) {
        SCOPED_TRACE(lastPlayerKnown ? "with a last player" : "without a last player");
        // Clears what the earlier pass left, so that the second pass really starts without a last
        // player.
        fs::remove(LAST_PLAYER_FILE_NAME);
        if (lastPlayerKnown) writeLastPlayerFile("Bob");
        writeBytes("Anna.ply", profileBytes());
        // Neither 600 nor 12 bytes is the size of a profile, so both files count as broken ones.
        writeBytes("Carl.ply", std::vector<unsigned char>(600, 1));
        writeBytes("Dora.ply", std::vector<unsigned char>(12, 1));
        writeBytes("Eve.ply.txt", std::vector<unsigned char>(600, 1));
        Look look;
        // The dialog is cancelled, and yet the files of the wrong size are gone: clearing them
        // away does not wait for a name to be entered.
        EXPECT_EQ(run(look, {cancel()}), 0);
        EXPECT_FALSE(exists("Carl.ply"));
        EXPECT_FALSE(exists("Dora.ply"));
        EXPECT_TRUE(exists("Anna.ply"));
        EXPECT_TRUE(exists("Eve.ply.txt")) << "not a profile name";
        if (lastPlayerKnown) {
            // Bob's own profile is missing, but a profile is listed: Bob is offered.
            EXPECT_EQ(look.names, Lines{"Anna"});
            EXPECT_EQ(look.selected, -1);
            EXPECT_EQ(look.button, backText("Bob"));
            EXPECT_TRUE(look.enabled);
        } else {
            // Without a last player the list stays empty even though Anna.ply is there and is
            // kept. The deleting above happened all the same, so it does not depend on the list
            // being shown.
            EXPECT_TRUE(look.names.empty());
            EXPECT_EQ(look.button, "Welcome New Player - Enter Name above to play game");
            EXPECT_FALSE(look.enabled);
        }
    }
}

TEST_F(PlayerDialogTest, OnlyPlainFilesAreListedOrDeleted) {
    writeLastPlayerFile("Anna");
    writeBytes("Anna.ply", profileBytes());
    // Outside the working directory, reached only through links.
    writeBytes(work.parent_path() / (work.filename().string() + "-outside"),
               std::vector<unsigned char>(600, 7));
    fs::path outside = work.parent_path() / (work.filename().string() + "-outside");
    // The target has 600 bytes, a size that gets a plain .ply file deleted. If links were
    // followed, this one would be taken for a broken profile.
    fs::create_symlink(outside, "Link.ply");
    // The opposite trap: the target is a good profile, so following this link would list Anna a
    // second time as "Alias".
    fs::create_symlink(work / "Anna.ply", "Alias.ply");
    fs::create_directory("Folder.ply");
    // A profile whose name is too long to become a player's, and one no profile path can have.
    writeBytes("ABCDEFGHIJKLMNOPQRSTUVWXYZ.ply", profileBytes());
    // Both names belong to files of the right size, which is why they are left out of the list but
    // not deleted. The first has 26 letters where a player's name holds 19.
    writeBytes(".hidden.ply", profileBytes());
    Look look;
    EXPECT_EQ(run(look, {cancel()}), 0);
    EXPECT_EQ(look.names, Lines{"Anna"});
    EXPECT_TRUE(exists("Link.ply"));
    EXPECT_EQ(fileBytes(outside).size(), 600u) << "never written or deleted through a link";
    EXPECT_TRUE(exists("Alias.ply"));
    EXPECT_TRUE(exists("Folder.ply"));
    EXPECT_TRUE(exists("ABCDEFGHIJKLMNOPQRSTUVWXYZ.ply")) << "a whole profile is kept";
    EXPECT_TRUE(exists(".hidden.ply"));
    // This file lies beside the working directory and not in it, so clearing that directory would
    // leave it behind.
    fs::remove(outside);
}

// Windows finds BOB.PLY when the game opens bob.ply, so there it is a profile like any other, to
// be listed or cleared away; on Linux only the ending the game writes makes a profile.
TEST_F(PlayerDialogTest, TheProfileEndingsLetterCaseFollowsTheFileSystem) {
#ifdef _WIN32
    constexpr bool caseIgnored = true;
#else
    constexpr bool caseIgnored = false;
#endif
    writeLastPlayerFile("Anna");
    writeBytes("Anna.ply", profileBytes());
    writeBytes("BOB.PLY", profileBytes());
    writeBytes("Carl.Ply", std::vector<unsigned char>(600, 1));
    Look look;
    EXPECT_EQ(run(look, {cancel()}), 0);
    // The extra parentheses keep the preprocessor from reading the comma inside the braces as the
    // start of another macro argument.
    EXPECT_EQ(look.names, caseIgnored ? (Lines{"Anna", "BOB"}) : Lines{"Anna"});
    EXPECT_TRUE(exists("BOB.PLY"));
    // Carl.Ply has the wrong size, so it goes only where its ending makes it a profile. Elsewhere
    // it is a stranger's file and must stay.
    EXPECT_EQ(exists("Carl.Ply"), !caseIgnored);
}

TEST_F(PlayerDialogTest, ProfilesAreListedInNameOrder) {
    writeLastPlayerFile("Bob");
    // Written out of order, so that the order in the list can't simply be that of creation.
    for (const char* name : {"Zed.ply", "anna.ply", "Bob.ply", "Carl.ply"})
        writeBytes(name, profileBytes());
    Look look;
    run(look, {cancel()});
    // The order is by character code, not by alphabet: capitals come before small letters, so
    // "Zed" precedes "anna". Bob is then row 0, which the selection below relies on.
    EXPECT_EQ(look.names, (Lines{"Bob", "Carl", "Zed", "anna"}));
    EXPECT_EQ(look.selected, 0);
}

TEST_F(PlayerDialogTest, AtMostAHundredProfilesAreListed) {
    writeLastPlayerFile("P104");
    std::vector<unsigned char> profile = profileBytes();
    // Makes P100 to P204, five more than the list takes. The first hundred in name order are P100
    // to P199, which puts the last player P104 at row 4 and leaves P200 to P204 out.
    for (int i = 0; i < 105; ++i)
        writeBytes("P" + std::to_string(100 + i) + ".ply", profile);
    Look look;
    EXPECT_EQ(run(look, {press(PLAYER_ENTER_BUTTON)}), 1);
    ASSERT_EQ(look.names.size(), 100u);
    EXPECT_EQ(look.names.front(), "P100");
    EXPECT_EQ(look.names.back(), "P199");
    EXPECT_EQ(look.selected, 4);
    EXPECT_EQ(lastPlayerName(), "P104");
    EXPECT_TRUE(exists("P204.ply")) << "an unlisted profile stays";
}

TEST_F(PlayerDialogTest, PickingAndTypingTakeTurns) {
    writeLastPlayerFile("Anna");
    writeBytes("Anna.ply", profileBytes());
    writeBytes("Bob.ply", profileBytes());
    Look start, picked, typed, pickedAgain;
    // With a known last player the Enter button starts with the focus, so Tab is needed to reach
    // the name box before the arrow keys can pick a row.
    int result =
        run(start, {key(KEY_TAB), key(KEY_DOWN), snapshot(picked), type("x"), snapshot(typed),
                    key(KEY_UP), snapshot(pickedAgain), press(PLAYER_ENTER_BUTTON)});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(start.selected, 0);
    EXPECT_EQ(picked.selected, 1);
    EXPECT_EQ(picked.button, backText("Bob"));
    // Built from the field as it was found, so the test does not settle whether the "x" replaces
    // the picked name or joins it. It only asks that typing switches the button to the wording for
    // typed names.
    EXPECT_EQ(typed.button, typedText(typed.field));
    EXPECT_EQ(pickedAgain.button, backText("Anna"));
    EXPECT_EQ(lastPlayerName(), "Anna");
}

TEST_F(PlayerDialogTest, CancellingWritesNothing) {
    enum Way { Escape, CloseBox };
    // Covers all four combinations of the way out and a last player being known. A name has been
    // typed each time, so there is something that could wrongly be saved.
    for (Way way : {Escape, CloseBox}) {
        for (bool lastPlayerKnown : {false, true}) {
            fs::remove(LAST_PLAYER_FILE_NAME);
            if (lastPlayerKnown) writeLastPlayerFile("Anna");
            Look look;
            // `way` is captured by value, like the arguments of the other action builders.
            std::function<bool()> close = [way] {
                if (way == Escape)
                    headlessKey(KEY_ESCAPE);
                else
                    headlessCloseBox(headlessDialog("IDD_PLAYER"));
                return true;
            };
            EXPECT_EQ(run(look, {type("Zoe"), close}), 0);
            if (lastPlayerKnown)
                EXPECT_EQ(lastPlayerName(), "Anna");
            else
                EXPECT_FALSE(exists(LAST_PLAYER_FILE_NAME));
            EXPECT_FALSE(exists("Zoe.ply"));
        }
    }
}

TEST_F(PlayerDialogTest, NamesThatCantBeFilesAreNeverEntered) {
    struct Case {
        const char* typed;
        const char* reason; // null: any reason will do
    };
    const Case cases[] = {
        {"a/b", "Names can't use / \\ : * ? \" < > |"},
        {"x\\y", "Names can't use / \\ : * ? \" < > |"},
        {"what?", nullptr},
        {"a:b", nullptr},
        {"p|q", nullptr},
        {"<x>", nullptr},
        {"say \"hi\"", nullptr},
        {"star*", nullptr},
        {"..", "Names can't start or end with a dot, or hold two dots in a row"},
        {".hidden", nullptr},
        {"Bob.", "Names can't start or end with a dot, or hold two dots in a row"},
        {"CON", "That name is kept for a device - please pick another"},
        {"nul", nullptr},
        {"lpt1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Look look, typed;
        // Tries both ways of entering, the Enter key and the button, before cancelling. Had either
        // one been accepted, the dialog would have ended with 1 instead of the 0 that cancelling
        // gives.
        EXPECT_EQ(run(look, {type(c.typed), snapshot(typed), key(KEY_ENTER),
                             press(PLAYER_ENTER_BUTTON), cancel()}),
                  0);
        EXPECT_FALSE(typed.enabled);
        EXPECT_NE(typed.button, typedText(c.typed));
        EXPECT_FALSE(typed.button.empty());
        if (c.reason) {
            EXPECT_EQ(typed.button, c.reason);
        }
        // The button is 265 dialog units wide. Those are converted to pixels, and 8 pixels are
        // held back, before the text is measured against it.
        EXPECT_LE(textWidth(typed.button), dialogUnitsX(265) - 8) << "the reason fits the button";
        EXPECT_FALSE(exists(LAST_PLAYER_FILE_NAME));
    }
}

TEST_F(PlayerDialogTest, ALastPlayerFileThatNamesNoPlayerMeansNoLastPlayer) {
    // A name no player could have entered, or bytes that are not a name at all: the dialog
    // greets a new player rather than telling them what names may not hold.
    const std::string lastPlayers[] = {"../../x", "\x01\x02\x7f\x1b[2J", "a*b"};
    for (const std::string& last : lastPlayers) {
        SCOPED_TRACE(last);
        writeLastPlayerFile(last.c_str());
        writeBytes("Anna.ply", profileBytes());
        Look look;
        // Pressing the button must do nothing here, so that it is the cancel that ends the dialog
        // with 0.
        EXPECT_EQ(run(look, {press(PLAYER_ENTER_BUTTON), cancel()}), 0);
        // Anna.ply is a good profile, but an unusable last player counts as none, and then no
        // profiles are listed.
        EXPECT_EQ(look.names, Lines{});
        EXPECT_FALSE(look.enabled);
        EXPECT_EQ(look.button, PLAYER_NEW_TEXT);
        EXPECT_EQ(lastPlayerName(), last) << "left as it was";
    }
}

TEST_F(PlayerDialogTest, AnAmpersandShowsAsItself) {
    Look look, typed;
    run(look, {type("Tom & Jo"), snapshot(typed), cancel()});
    EXPECT_EQ(typed.button, typedText("Tom && Jo")) << "doubled, so it is not a mnemonic";
}

TEST_F(PlayerDialogTest, AShortLastPlayerFileNamesNobody) {
    // Only 12 bytes instead of 20. The name in it is readable and even has a profile, so it is the
    // length alone that disqualifies the file.
    writeBytes(LAST_PLAYER_FILE_NAME, {'A', 'n', 'n', 'a', 0, 0, 0, 0, 0, 0, 0, 0});
    writeBytes("Anna.ply", profileBytes());
    Look look;
    run(look, {cancel()});
    EXPECT_TRUE(look.names.empty());
    EXPECT_FALSE(look.enabled);
}

// The logo and the face sit on the dialog's grey, the label's letters on the picture's own grey,
// and the welcome text on the list box's white. QUORB_SHOTS=dir saves the dialog for a look.
TEST_F(PlayerDialogTest, LooksFinished) {
    writeLastPlayerFile("Anna");
    writeBytes("Anna.ply", profileBytes());
    // The expected pixels come from the same picture resource the dialog draws from, so the checks
    // below compare the drawing with its source.
    ResourceData data = findResource("BITMAP", "IDB_FACES");
    Surface faces;
    ASSERT_TRUE(readBmp(data.data, data.size, faces));
    Surface client, pixels;
    Rect label;
    Look look;
    // Time passes in the first action, and the second one collects everything. The pixels have to
    // be taken before Escape is sent, because the window is gone when run() returns.
    run(look, {[&] {
                   headlessWait(3000);
                   return true;
               },
               [&] {
                   WindowId d = headlessDialog("IDD_PLAYER");
                   client = windowSurface(d);
                   pixels = *windowPixels(d);
                   label = controlRect(d, -1);
                   if (const char* dir = std::getenv("QUORB_SHOTS"))
                       saveWindowPng(d, std::string(dir) + "/player_dialog.png");
                   headlessKey(KEY_ESCAPE);
                   return true;
               }});
    ASSERT_GT(client.width, 0);
    // The face: frame 0 or 1 of the flicker, at (7, 2).
    int frame = -1;
    // Which frame is showing depends on the moment, so either will do. Every third pixel in each
    // direction is compared, and both loops stop at the first mismatch; `frame` stays -1 if
    // neither fits.
    for (int f : {0, 1}) {
        Point from = faceFrameOrigin(f);
        bool same = true;
        for (int y = 0; same && y < FACE_SIZE; y += 3)
            for (int x = 0; same && x < FACE_SIZE; x += 3)
                same = pixelAt(client, FACE_X + x, FACE_Y + y) ==
                       pixelAt(faces, from.x + x, from.y + y);
        if (same) frame = f;
    }
    EXPECT_NE(frame, -1) << "the face strip is drawn";
    // The logo, as far as the dialog is wide.
    int differ = 0;
    // Client pixel (100, 15) must equal picture pixel (108, 367), and so on for 66 rows. The width
    // is cut at the dialog's right edge, beyond which there is nothing to compare.
    for (int y = 0; y < 66; ++y)
        for (int x = 0; x < client.width - 100; ++x)
            differ += pixelAt(client, 100 + x, 15 + y) != pixelAt(faces, 108 + x, 367 + y);
    EXPECT_EQ(differ, 0) << "the logo is drawn";
    // The logo covers rows 15 to 80, so row 92 near the right edge lies below it and shows the
    // plain background.
    EXPECT_EQ(pixelAt(client, client.width - 2, 92), rgb(192, 192, 192)) << "the dialog's brush";
    // Behind the label's letters lies 191 grey; the list box stays white.
    bool labelGrey = false;
    // One grey pixel in the row is enough, as letters may cover some of the others.
    for (int x = label.left; x < label.right; ++x)
        labelGrey |= pixelAt(pixels, x, label.top + 1) == rgb(191, 191, 191);
    EXPECT_TRUE(labelGrey);
    // Left and width are added up before the conversion to pixels, so the right edge is rounded
    // once and not twice. The same goes for the bottom.
    Rect list{dialogUnitsX(7), dialogUnitsY(59), dialogUnitsX(7 + 265), dialogUnitsY(59 + 141)};
    EXPECT_EQ(pixelAt(pixels, list.right - 30, list.bottom - 6), rgb(255, 255, 255));
}

} // namespace
