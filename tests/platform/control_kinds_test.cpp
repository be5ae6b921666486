// The control kinds' table, read by the template parser, the colour rule and reports, and the
// press that the push button shares with any control pressed like it.
#include "platform/controls/controls.h"
#include "toolkit_fixture.h"

namespace {

const char* EVERY_KIND = R"(dialog 200 120 "Kinds"
button 1005 7 7 60 14 "&Press"
static -1 7 25 60 8 "Label"
listbox 1002 7 35 80 40 border vscroll
combobox 1000 100 7 80 60
edit 1008 100 35 80 14 border
button 1006 7 80 60 14 disabled "&Off"
)";

std::vector<int> clicks;

int clickProc(WindowId dialog, const Message& m) {
    if (m.kind == MessageKind::InitDialog) return 1;
    if (m.kind == MessageKind::Command) {
        if (m.id == COMMAND_CANCEL)
            endDialog(dialog, 0);
        else if (m.code == NOTIFY_CLICKED)
            clicks.push_back(m.id);
    }
    return 0;
}

// Runs the every-kind dialog with the steps, and Esc after them.
void runKinds(std::vector<std::function<bool()>> steps) {
    DialogTemplate t;
    ASSERT_TRUE(parseDialogTemplate(EVERY_KIND, t));
    t.name = "KINDS";
    clicks.clear();
    steps.push_back([] {
        headlessKey(KEY_ESCAPE);
        return true;
    });
    Steps s(std::move(steps));
    EXPECT_EQ(runDialog(t, 0, clickProc), 0);
    EXPECT_TRUE(s.done());
}

bool pressedLook(int id) {
    const Control* c = control(activeDialog(), id);
    const PressState* press = c ? pressOf(*c) : nullptr;
    return press && press->pressed;
}

Point middle(int id) {
    Rect r = controlRect(activeDialog(), id);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Each kind's word makes a control of that kind in a template and names it in reports; the
// dialog's own row is no control word, and a value past the table is no kind at all.
TEST(ControlKinds, EachWordMakesItsKindAndNamesIt) {
    const ControlKind kinds[] = {ControlKind::Button, ControlKind::Static, ControlKind::ListBox,
                                 ControlKind::ComboBox, ControlKind::Edit};
    for (ControlKind kind : kinds) {
        std::string word(controlKindWord(kind));
        DialogTemplate t;
        ASSERT_TRUE(parseDialogTemplate("dialog 10 10 \"\"\n" + word + " 3 1 2 3 4\n", t)) << word;
        ASSERT_EQ(t.controls.size(), 1u);
        EXPECT_EQ(t.controls[0].kind, kind) << word;
        EXPECT_NE(&controlClass(kind), &controlClass(ControlKind::Dialog)) << word;
    }
    EXPECT_EQ(controlKindWord(ControlKind::Dialog), "dialog");
    DialogTemplate t;
    EXPECT_EQ(controlKindNamed("dialog"), nullptr);
    EXPECT_FALSE(parseDialogTemplate("dialog 10 10 \"\"\nknob 3 1 2 3 4\n", t));
    EXPECT_EQ(controlKindWord(static_cast<ControlKind>(99)), "?");
    EXPECT_FALSE(controlOnDialogFace(static_cast<ControlKind>(99)));
    EXPECT_FALSE(controlOnDialogFace(static_cast<ControlKind>(-1)));
}

// A report sees a list's lines and selection (a combo box's are its drop list's) and nothing of
// the kinds that keep nothing to show.
TEST_F(Toolkit, ReportFieldsComeFromTheKindsRow) {
    runKinds({[] {
        WindowId d = activeDialog();
        listAdd(d, 1002, "one");
        listAdd(d, 1002, "two");
        listSelect(d, 1002, 1);
        listAdd(d, 1000, "Anna");
        std::vector<ControlField> list = controlFields(d, 1002);
        EXPECT_EQ(list.size(), 2u);
        if (list.size() != 2u) return true;
        EXPECT_EQ(list[0].name, "lines");
        EXPECT_EQ(std::get<std::vector<std::string>>(list[0].value),
                  (std::vector<std::string>{"one", "two"}));
        EXPECT_EQ(list[1].name, "selection");
        EXPECT_EQ(std::get<int>(list[1].value), 1);
        std::vector<ControlField> combo = controlFields(d, 1000);
        EXPECT_EQ(combo.size(), 2u);
        if (combo.size() != 2u) return true;
        EXPECT_EQ(std::get<std::vector<std::string>>(combo[0].value),
                  std::vector<std::string>{"Anna"});
        EXPECT_EQ(std::get<int>(combo[1].value), -1);
        for (int id : {1005, -1, 1008, 4242})
            EXPECT_TRUE(controlFields(d, id).empty()) << id;
        return true;
    }});
}

// The press: shown pressed while the pointer that went down on it is over it, pressed by a
// release over it, by Space and by Alt and its mnemonic; a release elsewhere, or a disabled
// control, does nothing.
TEST_F(Toolkit, APressableControlIsPressedOnlyByAReleaseOverIt) {
    runKinds({
        [] {
            headlessMouseDown(activeDialog(), middle(1005));
            return true;
        },
        [] {
            EXPECT_TRUE(pressedLook(1005));
            headlessMouseMove(activeDialog(), {middle(1005).x + 200, middle(1005).y});
            return true;
        },
        [] {
            EXPECT_FALSE(pressedLook(1005)) << "away from it, it shows up";
            headlessMouseMove(activeDialog(), middle(1005));
            return true;
        },
        [] {
            EXPECT_TRUE(pressedLook(1005)) << "back over it, it shows pressed again";
            headlessMouseUp(activeDialog(), middle(1005));
            return true;
        },
        [] {
            EXPECT_FALSE(pressedLook(1005));
            EXPECT_EQ(clicks, std::vector<int>{1005});
            headlessMouseDown(activeDialog(), middle(1005));
            headlessMouseMove(activeDialog(), {middle(1005).x, middle(1005).y + 300});
            headlessMouseUp(activeDialog(), {middle(1005).x, middle(1005).y + 300});
            return true;
        },
        [] {
            EXPECT_FALSE(pressedLook(1005));
            EXPECT_EQ(clicks, std::vector<int>{1005}) << "released elsewhere: nothing";
            setControlFocus(activeDialog(), 1005);
            headlessKey(KEY_SPACE);
            headlessKey('P', MOD_ALT);
            headlessKey('O', MOD_ALT); // the disabled button's mnemonic
            headlessPress(1006);
            return true;
        },
        [] {
            EXPECT_EQ(clicks, (std::vector<int>{1005, 1005, 1005}));
            // Disabled while held down, it lets go and the release presses nothing.
            headlessMouseDown(activeDialog(), middle(1005));
            return true;
        },
        [] {
            EXPECT_TRUE(pressedLook(1005));
            enableControl(activeDialog(), 1005, false);
            EXPECT_FALSE(pressedLook(1005));
            headlessMouseUp(activeDialog(), middle(1005));
            return true;
        },
        [] {
            EXPECT_EQ(clicks.size(), 3u);
            return true;
        },
    });
}

} // namespace
