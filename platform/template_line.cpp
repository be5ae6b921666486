// The lines of dialog and menu templates: blank-separated words and at most one quoted label.
#include <cctype>

#include "platform/internal.h"

namespace {
bool blank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

void addWords(std::string_view s, std::vector<std::string>& out) {
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && blank(s[i]))
            ++i;
        std::size_t start = i;
        while (i < s.size() && !blank(s[i]))
            ++i;
        if (i > start) out.emplace_back(s.substr(start, i - start));
    }
}
} // namespace

bool splitTemplateLine(std::string_view line, TemplateLine& out) {
    out = TemplateLine{};
    std::size_t first = 0;
    while (first < line.size() && blank(line[first]))
        ++first;
    // A comment may say anything, quotes included.
    if (first < line.size() && line[first] == '#') return true;
    std::size_t open = line.find('"');
    if (open == std::string_view::npos) {
        addWords(line, out.words);
        return true;
    }
    // The label ends at the first quote that no backslash escapes, so a label can hold a quote
    // as \" and a backslash as \\.
    std::size_t i = open + 1;
    for (; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\') {
            if (++i == line.size()) break;
            out.label += line[i] == 'n' ? '\n' : line[i] == 't' ? '\t' : line[i];
        } else {
            out.label += line[i];
        }
    }
    std::string_view after = i < line.size() ? line.substr(i + 1) : std::string_view();
    // No closing quote; or a second label or a stray quote, which no parser could read as meant.
    if (i >= line.size() || after.find('"') != std::string_view::npos) {
        out = TemplateLine{};
        return false;
    }
    out.labelled = true;
    // What stands after the label (an item's flags) follows what stands before it.
    addWords(line.substr(0, open), out.words);
    addWords(after, out.words);
    return true;
}

bool splitTemplateText(std::string_view text, std::vector<TemplateLine>& out) {
    out.clear();
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        TemplateLine split;
        if (!splitTemplateLine(line, split)) return false;
        if (!split.words.empty()) out.push_back(std::move(split));
    }
    return true;
}
