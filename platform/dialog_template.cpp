// Dialog templates: the text form in the resources, parsed into controls with their places in
// dialog units, and the templates registered at run time.
#include <cstdlib>

#include "platform/controls/controls.h"
#include "platform/dialog.h"
#include "platform/internal.h"
#include "platform/resources.h"

namespace {
// Turns template text into a DialogTemplate and finds templates by name. parseDialogTemplate takes
// the lines that splitTemplateText cuts out, and the first word of each decides whether it sets
// the dialog, the font or a control. findDialogTemplate searches this list first, then parses the
// resource afresh on each call; registerDialogTemplate keeps the list at one entry per name.
std::vector<DialogTemplate> registered;

// The whole word must be a decimal number: "12" and "-1" pass, while "12px" and an empty word fail
// and leave out unchanged.
bool number(const std::string& s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str() || *end) return false;
    out = static_cast<int>(v);
    return true;
}
} // namespace

// The first bad line ends the parsing with false, and out then holds what was read up to there.
bool parseDialogTemplate(std::string_view text, DialogTemplate& out) {
    out = DialogTemplate{};
    std::vector<TemplateLine> lines;
    if (!splitTemplateText(text, lines)) return false;
    bool sized = false;
    for (const TemplateLine& line : lines) {
        const std::vector<std::string>& w = line.words;
        const std::string& label = line.label;
        bool quoted = line.labelled;
        if (w[0] == "dialog") {
            if (w.size() < 3 || !number(w[1], out.width) || !number(w[2], out.height)) return false;
            out.caption = label;
            sized = true;
            continue;
        }
        if (w[0] == "font") {
            if (w.size() < 2 || !number(w[1], out.fontSize)) return false;
            if (quoted) out.fontName = label;
            continue;
        }
        const ControlKindRow* row = controlKindNamed(w[0]);
        if (!row) return false;
        ControlTemplate c;
        c.kind = row->kind;
        if (w.size() < 6 || !number(w[1], c.id) || !number(w[2], c.x) || !number(w[3], c.y) ||
            !number(w[4], c.width) || !number(w[5], c.height))
            return false;
        // Words 0 to 5 are the kind and five numbers, so flags start at 6. An unknown flag refuses
        // the whole template.
        for (std::size_t i = 6; i < w.size(); ++i) {
            const std::string& f = w[i];
            if (f == "default")
                c.style |= STYLE_DEFAULT;
            else if (f == "notify")
                c.style |= STYLE_NOTIFY;
            else if (f == "border")
                c.style |= STYLE_BORDER;
            else if (f == "vscroll")
                c.style |= STYLE_VSCROLL;
            else if (f == "autoscroll")
                c.style |= STYLE_AUTOSCROLL;
            else if (f == "noscroll")
                c.style |= STYLE_NOSCROLL;
            else if (f == "disabled")
                c.style |= STYLE_DISABLED;
            else if (f == "tabstop")
                c.style |= STYLE_TABSTOP;
            else
                return false;
        }
        c.text = label;
        out.controls.push_back(c);
    }
    // Without a dialog line there is no size, so the text is refused even when its controls are
    // all good.
    return sized;
}

void registerDialogTemplate(const DialogTemplate& dialog) {
    for (DialogTemplate& t : registered)
        if (t.name == dialog.name) {
            t = dialog;
            return;
        }
    registered.push_back(dialog);
}

bool findDialogTemplate(std::string_view name, DialogTemplate& out) {
    for (const DialogTemplate& t : registered)
        if (t.name == name) {
            out = t;
            return true;
        }
    ResourceData res = findResource("DIALOG", name);
    if (!res.data) return false;
    if (!parseDialogTemplate({reinterpret_cast<const char*>(res.data), res.size}, out))
        return false;
    // Set after parsing, which resets out and finds no name in the text.
    out.name = name;
    return true;
}
