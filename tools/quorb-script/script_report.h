// What quorb-script prints: one JSON object a line on the report stream, for every question the
// script asks and every notable thing the game does.
#pragma once

#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/headless/headless.h"

using Json = nlohmann::ordered_json;

void setReportStream(std::ostream& out);
std::ostream& reportStream();
void reportLine(const Json& line);

// The headless backend's events as the script's events: sound, cursor, web, message-box,
// dialog-open, dialog-close, activate.
void reportHeadlessEvent(const HeadlessEvent& event);
// The engine's own: an effect starting, a puzzle solved.
void reportEffect(int kind);
void reportSolved(int puzzleIndex);
// A message box that has gone since it was reported gets its dialog-close now. Message boxes
// leave no trace of their own when they go, so this is asked before every other event.
void reportClosedMessageBoxes();

// The answers to the script's questions. Each returns false with a message when it cannot be
// answered (no main window, a point outside it, a file that cannot be written).
void reportDump();
bool reportPixel(int x, int y, std::string& error);
bool writeScreenshot(const std::string& file, std::string& error);
// The innermost dialog as it shows, its controls drawn in, written as writeScreenshot writes.
bool writeDialogScreenshot(const std::string& file, std::string& error);
// The front window's whole pixel area (menu bar and client, a dialog, an open menu), as the
// backend shows it; written as writeScreenshot writes.
bool writeWindowScreenshot(const std::string& file, std::string& error);
bool reportDialog(std::string& error);
bool reportMenu(std::string& error);
