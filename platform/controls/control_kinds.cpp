// The control kinds, one row each: the word templates and reports know a kind by, the class that
// does its work, whether it sits on the dialog's face, and what a report shows of its state.
#include "platform/controls/controls.h"

namespace {
// A list box's lines and selection, or those of the list a combo box drops.
void listFields(const Control& c, std::vector<ControlField>& out) {
    const ListState* list = listOf(c);
    if (!list) return;
    out.push_back({"lines", list->lines});
    out.push_back({"selection", list->selected});
}

// In ControlKind's order, one row for each of its values.
// clang-format off
constexpr ControlKindRow CONTROL_KINDS[] = {
    // kind                 word        class             on face  report fields
    {ControlKind::Dialog,   "dialog",   nullptr,          true,    nullptr},
    {ControlKind::Button,   "button",   &BUTTON_CLASS,    true,    nullptr},
    {ControlKind::Static,   "static",   &STATIC_CLASS,    true,    nullptr},
    {ControlKind::ListBox,  "listbox",  &LIST_BOX_CLASS,  false,   listFields},
    {ControlKind::ComboBox, "combobox", &COMBO_BOX_CLASS, false,   listFields},
    {ControlKind::Edit,     "edit",     &EDIT_CLASS,      false,   nullptr},
};
// clang-format on

constexpr bool rowsInKindOrder() {
    int i = 0;
    for (const ControlKindRow& row : CONTROL_KINDS)
        if (static_cast<int>(row.kind) != i++) return false;
    return true;
}
static_assert(rowsInKindOrder(), "CONTROL_KINDS has a row for each ControlKind, in its order");
} // namespace

const ControlKindRow* controlKindRow(ControlKind kind) {
    auto i = static_cast<std::size_t>(kind);
    return i < std::size(CONTROL_KINDS) ? &CONTROL_KINDS[i] : nullptr;
}

const ControlKindRow* controlKindNamed(std::string_view word) {
    for (const ControlKindRow& row : CONTROL_KINDS)
        if (row.cls && row.word == word) return &row;
    return nullptr;
}

const ControlClass& controlClass(ControlKind kind) {
    static const ControlClass none{};
    const ControlKindRow* row = controlKindRow(kind);
    return row && row->cls ? *row->cls : none;
}

std::string_view controlKindWord(ControlKind kind) {
    const ControlKindRow* row = controlKindRow(kind);
    return row ? row->word : "?";
}

bool controlOnDialogFace(ControlKind kind) {
    const ControlKindRow* row = controlKindRow(kind);
    return row && row->onFace;
}

std::vector<ControlField> controlFields(WindowId dialog, int id) {
    std::vector<ControlField> out;
    const Control* c = control(dialog, id);
    const ControlKindRow* row = c ? controlKindRow(c->kind) : nullptr;
    if (row && row->fields) row->fields(*c, out);
    return out;
}
