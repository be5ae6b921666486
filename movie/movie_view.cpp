// Drawing the movie player's window: classic grey controls, as the game's dialogs look.
#include "movie/movie_view.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/state.h"
#include "movie/movie_player.h"
#include "platform/draw.h"
#include "render/board.h"

// Lays out and paints what the movie window shows around the board, and the recorded pointer over
// it. layoutMovieWindow turns a board size into the rectangles kept in movieLayout, which the
// drawing functions read, so it has to run before any of them; what they show comes from
// moviePlayback, which is only read here. The pointer is painted straight onto the board's pixels:
// drawMoviePointer keeps its rectangle in pointerDrawn and restoreBoardUnderPointer copies that
// area back from BackBuffer. Restore therefore comes before the next pointer draw, which forgets
// the old place.
MovieLayout movieLayout;

namespace {

constexpr int MARGIN = 8;
constexpr int PANEL_TITLE_HEIGHT = 22;
constexpr int BUTTON_WIDTH = 75;
constexpr int BUTTON_HEIGHT = 23;
constexpr Colour COLOUR_PROGRESS = rgb(0, 0, 128);
constexpr Colour COLOUR_ERROR = rgb(160, 0, 0);
constexpr Colour COLOUR_CAP = rgb(255, 255, 224);

// The classic arrow pointer: B outline, W fill, the tip at the top-left.
constexpr const char* POINTER_ART[] = {
    "B...........", "BB..........", "BWB.........", "BWWB........", "BWWWB.......",
    "BWWWWB......", "BWWWWWB.....", "BWWWWWWB....", "BWWWWWWWB...", "BWWWWWWWWB..",
    "BWWWWWWWWWB.", "BWWWWWWBBBBB", "BWWWBWWB....", "BWWBBWWB....", "BWB..BWWB...",
    "BB...BWWB...", "B.....BWWB..", "......BWWB..", ".......BWWB.", ".......BBB..",
};
constexpr int POINTER_ROWS = sizeof POINTER_ART / sizeof POINTER_ART[0];
// Has to equal the length of the strings above, since the drawing loop reads this many characters
// from each; the row count follows the table by itself.
constexpr int POINTER_COLUMNS = 12;

// Where the pointer was last drawn, so it can be taken away again.
Rect pointerDrawn;

void drawCentredText(Surface& surface, Rect rect, const std::string& text, Colour colour) {
    int x = rect.left + (rect.right - rect.left - textWidth(text)) / 2;
    int y = rect.top + (rect.bottom - rect.top - TEXT_LINE_HEIGHT) / 2;
    drawText(surface, x, y, text, colour);
}

void drawKeyStrip(Surface& surface) {
    const Rect& r = movieLayout.strip;
    fillRect(surface, r, COLOUR_FACE);
    drawText(surface, r.left + MARGIN, r.top + (r.bottom - r.top - TEXT_LINE_HEIGHT) / 2,
             "Keys:", COLOUR_GREY_TEXT);
    if (moviePlayback.keyCap.empty()) return;
    // The cap grows with its text, 10 pixels on either side, but is never narrower than 36: a text
    // 12 wide gets 36, one 60 wide gets 80.
    int width = std::max(36, textWidth(moviePlayback.keyCap) + 20);
    Rect cap{r.left + 50, r.top + 7, r.left + 50 + width, r.bottom - 7};
    fillRect(surface, cap, COLOUR_CAP);
    drawRaisedEdge(surface, cap);
    drawCentredText(surface, cap, moviePlayback.keyCap, COLOUR_TEXT);
}

void drawPanel(Surface& surface) {
    const Rect& r = movieLayout.panel;
    fillRect(surface, r, COLOUR_FACE);
    drawText(surface, r.left + MARGIN, r.top + 6, "Commentary", COLOUR_TEXT);
    Rect page{r.left + MARGIN, r.top + PANEL_TITLE_HEIGHT, r.right - MARGIN,
              movieLayout.nextButton.top - MARGIN};
    fillRect(surface, page, COLOUR_WINDOW);
    drawSunkenEdge(surface, page);
    const MoviePlayback& p = moviePlayback;
    if (p.pageShown) {
        int y = page.top + 8;
        for (const std::string& line : p.page) {
            char pieces[8][128];
            int count = wrapPanelLine(line.c_str(), page.right - page.left - 16, pieces, 8);
            // Stops before a piece would touch the page's lower edge. Since y only grows, the
            // pieces after it are left out as well.
            for (int i = 0; i < count && y + TEXT_LINE_HEIGHT < page.bottom - 4; ++i) {
                drawText(surface, page.left + 8, y, pieces[i], COLOUR_TEXT);
                y += TEXT_LINE_HEIGHT;
            }
            // An empty line wraps to no pieces, yet keeps its row so that the page's spacing stays
            // as it was typed.
            if (count == 0) y += TEXT_LINE_HEIGHT;
            y += 3;
        }
    }
    const Rect& b = movieLayout.nextButton;
    fillRect(surface, b, COLOUR_FACE);
    drawRaisedEdge(surface, b);
    // A page waits for Next even when the movie plays by itself: a viewer who has read it may
    // go on before its time is up.
    if (p.holding)
        drawCentredText(surface, b, "Next", COLOUR_TEXT);
    else
        drawGreyText(surface, b.left + (b.right - b.left - textWidth("Next")) / 2,
                     b.top + (b.bottom - b.top - TEXT_LINE_HEIGHT) / 2, "Next");
}

std::string statusText() {
    const MoviePlayback& p = moviePlayback;
    char text[200];
    int total = static_cast<int>(p.movie.events.records.size());
    // The order decides when several flags are set: the end hides a waiting page, and a waiting
    // page hides a pause.
    const char* state = p.finished  ? "The end. Home plays it again, Esc closes."
                        : p.holding ? "Space or Next goes on."
                        : p.paused  ? "Paused. Space plays on."
                                    : "Playing. Space pauses.";
    std::snprintf(text, sizeof text, "%d / %d  %s", p.played, total, state);
    return text;
}

void drawProgressBar(Surface& surface) {
    const Rect& r = movieLayout.bar;
    fillRect(surface, r, COLOUR_FACE);
    const MoviePlayback& p = moviePlayback;
    Rect track{r.left + MARGIN, r.top + 8, r.left + 180, r.bottom - 8};
    fillRect(surface, track, COLOUR_WINDOW);
    drawSunkenEdge(surface, track);
    int total = static_cast<int>(p.movie.events.records.size());
    int inner = track.right - track.left - 4;
    // Counted in whole pixels of the track inside its 2-pixel edge, 168 here: 5 of 20 records fill
    // 42. A movie without records shows a full bar and avoids dividing by zero.
    int filled = total > 0 ? inner * p.played / total : inner;
    if (filled > 0)
        fillRect(surface,
                 {track.left + 2, track.top + 2, track.left + 2 + filled, track.bottom - 2},
                 COLOUR_PROGRESS);
    int y = r.top + (r.bottom - r.top - TEXT_LINE_HEIGHT) / 2;
    // The records before a damaged one still play, so the damage is told only once they are done,
    // in place of the usual status.
    if (p.finished && p.movie.events.damaged) {
        char text[300];
        std::snprintf(text, sizeof text, "Stopped: %s.cap, record at byte %ld: %s",
                      p.movie.name.c_str(), p.movie.events.errorOffset,
                      p.movie.events.error.c_str());
        drawText(surface, track.right + MARGIN, y, text, COLOUR_ERROR);
        return;
    }
    drawText(surface, track.right + MARGIN, y, statusText(), COLOUR_TEXT);
}

} // namespace

// The strip lies under the board, the panel runs down beside both, and the bar spans the whole
// width below. A 400 x 400 board gives a client area of 700 x 464, a strip in rows 400 to 440, a
// bar in rows 440 to 464 and a button from 617, 409 to 692, 432. The button and the bar are
// measured from the panel, so the panel is set first.
void layoutMovieWindow(int boardWidth, int boardHeight) {
    MovieLayout& l = movieLayout;
    l.boardWidth = boardWidth;
    l.boardHeight = boardHeight;
    l.clientWidth = boardWidth + MOVIE_PANEL_WIDTH;
    l.clientHeight = boardHeight + MOVIE_STRIP_HEIGHT + MOVIE_BAR_HEIGHT;
    l.strip = {0, boardHeight, boardWidth, boardHeight + MOVIE_STRIP_HEIGHT};
    l.panel = {boardWidth, 0, l.clientWidth, boardHeight + MOVIE_STRIP_HEIGHT};
    l.nextButton = {l.clientWidth - MARGIN - BUTTON_WIDTH, l.panel.bottom - MARGIN - BUTTON_HEIGHT,
                    l.clientWidth - MARGIN, l.panel.bottom - MARGIN};
    l.bar = {0, l.panel.bottom, l.clientWidth, l.clientHeight};
}

void drawMovieFrame(Surface& surface) {
    drawKeyStrip(surface);
    drawPanel(surface);
    drawProgressBar(surface);
    // A thin line between the board and what stands around it.
    fillRect(surface, {movieLayout.boardWidth, 0, movieLayout.boardWidth + 1, movieLayout.bar.top},
             COLOUR_SHADOW);
    // Both lines lie in the first pixels of the panel and the strip, not on the board, so they are
    // drawn after those have been filled.
    fillRect(surface,
             {0, movieLayout.boardHeight, movieLayout.boardWidth, movieLayout.boardHeight + 1},
             COLOUR_SHADOW);
}

void drawMoviePointer(Surface& surface) {
    // Cleared first, so that a hidden pointer leaves nothing to restore.
    pointerDrawn = {};
    if (!moviePlayback.pointerShown) return;
    Point tip = moviePlayback.pointer;
    for (int y = 0; y < POINTER_ROWS; ++y)
        for (int x = 0; x < POINTER_COLUMNS; ++x) {
            char c = POINTER_ART[y][x];
            if (c == '.') continue;
            int px = tip.x + x, py = tip.y + y;
            // The pointer stays on the board; the strip and panel keep their own pixels.
            if (px >= movieLayout.boardWidth || py >= movieLayout.boardHeight) continue;
            setPixel(surface, px, py, c == 'B' ? COLOUR_DARK : COLOUR_LIGHT);
        }
    // The full size of the art, even where part of it was cut off at the board's edge; the restore
    // does its own clipping.
    pointerDrawn = {tip.x, tip.y, tip.x + POINTER_COLUMNS, tip.y + POINTER_ROWS};
}

void restoreBoardUnderPointer(Surface& surface) {
    Rect r = pointerDrawn;
    if (r.right <= r.left) return;
    // Without this clipping the copy would run over the strip and the panel, which the pointer
    // never touched.
    r.right = std::min(r.right, movieLayout.boardWidth);
    r.bottom = std::min(r.bottom, movieLayout.boardHeight);
    // boardTop counts unscaled pixels, the surface scaled ones. With boardTop 10 and a scale of 2,
    // row 50 of the window comes from row 30 of BackBuffer.
    int top = boardTop * boardScale;
    blit(surface, r.left, r.top, r.right - r.left, r.bottom - r.top, BackBuffer, r.left,
         r.top - top, RasterOp::Copy);
    pointerDrawn = {};
}

// Cuts off one piece per turn and returns how many were made: 0 for empty text, and text left over
// after max pieces is dropped. If 10 characters fit, "the quick brown fox" becomes "the quick" and
// "brown fox".
int wrapPanelLine(const char* text, int width, char pieces[][128], int max) {
    int count = 0;
    std::string rest = text;
    while (!rest.empty() && count < max) {
        int fit = charactersThatFit(rest, width);
        // Even a width too narrow for one character takes one, or the loop would not move on.
        if (fit <= 0) fit = 1;
        std::size_t cut = static_cast<std::size_t>(fit);
        if (cut < rest.size()) {
            // The search includes the character just past the fit, so a word that ends exactly at
            // the width stays whole. A word with no blank before the limit is split there.
            std::size_t blank = rest.rfind(' ', cut);
            if (blank != std::string::npos && blank > 0) cut = blank;
        }
        std::string piece = rest.substr(0, cut);
        std::snprintf(pieces[count++], 128, "%s", piece.c_str());
        rest = rest.substr(cut);
        // The blanks at a break are dropped, so the next piece starts flush left.
        std::size_t first = rest.find_first_not_of(' ');
        rest = first == std::string::npos ? std::string() : rest.substr(first);
    }
    return count;
}
