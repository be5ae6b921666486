// Menu bars with pop-ups, and the accelerator keys that go with them.
//
// A menu resource (type "MENU") is text, one entry a line:
//   popup "&Puzzles"        opens a pop-up on the bar, up to its "end"
//   item 40011 "Puzzle 1"   a command; "\t" in the text puts the rest at the right edge
//   item 40012 "Text" grey checked
//   separator
//   end
//   item 1018 "Web"         an item straight on the bar
//   accel F1 40006          an accelerator: a key name (F1..F12, a letter) and the command
// Texts are quoted as in dialog templates (platform/dialog.h); # starts a comment line.
#pragma once

#include <string_view>
#include <vector>

#include "platform/window.h"

struct MenuItem {
    int command = 0;
    std::string text;
    bool separator = false;
    bool enabled = true;
    bool checked = false;
    bool popup = false;
    std::vector<MenuItem> items; // a pop-up's items
};

struct Accelerator {
    int key = 0;
    int modifiers = 0;
    int command = 0;
};

struct Menu {
    std::vector<MenuItem> bar;
    std::vector<Accelerator> accelerators;
};

bool parseMenu(std::string_view text, Menu& out);
// The resource of type "MENU" with that name; false (and an empty menu) when it is missing.
bool loadMenu(std::string_view name, Menu& out);

// Gives the window a menu bar, which grows its pixel area above the client.
void setWindowMenu(WindowId window, const Menu& menu);
const Menu* windowMenu(WindowId window);
// popupIndex -1 appends to the bar itself.
void appendMenuItem(WindowId window, int popupIndex, int command, std::string_view text);
void drawMenuBar(WindowId window);
int menuBarHeight(WindowId window);
// The window's accelerator table turns a key press into a Command sent to the window.
bool translateAccelerator(WindowId window, const Message& message);
// True while a pop-up of the window's menu is open or the bar has the keyboard.
bool menuActive(WindowId window);
// Where the bar item stands in the window's pixels; empty when there is no such item.
Rect menuBarItemRect(WindowId window, int index);
