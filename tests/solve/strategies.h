// Strategies that solve each of the puzzles from wherever it stands, as a player would, and
// the models of the moves they plan with. Shared by the solve tests (clicks straight into the
// click handler) and the end-to-end game (clicks through the real program); the caller sets
// solveHooks.
//
// Strategies that plan ahead work on a model of the puzzle's moves, then play the plan and check
// that the engine's board follows the model click by click, so a rule that went wrong says where.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/click.h"
#include "engine/puzzles.h"
#include "engine/setup.h"
#include "engine/solving.h"
#include "engine/state.h"
#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "render/board.h"

// Test code only: each test file that includes this gets its own copy.
namespace {

constexpr int CLICK_CAP = 5000;

struct Click {
    int cell;
    bool left;
};

struct Cells {
    std::array<int, BOARD_CELLS> tiles;
    std::array<int, BOARD_CELLS> colours;
};

Cells boardNow() {
    Cells b{};
    for (int i = 0; i < BOARD_CELLS; ++i) {
        b.tiles[i] = puzzleState.board.tiles[i];
        b.colours[i] = puzzleState.board.colours[i];
    }
    return b;
}

bool goalReached(const Cells& b) {
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (b.tiles[i] != i || b.colours[i] != 0) return false;
    }
    return true;
}

int cellOfTile(const Cells& b, int tile) {
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (b.tiles[i] == tile) return i;
    }
    return -1;
}

void deliverMessages() {
    Message m;
    while (peekMessage(m))
        dispatchMessage(m);
}

// Milliseconds until timer 2 falls due; 0 when it is not running.
std::uint32_t untilFinalExamTick() {
    if (!timerActive(mainWindow, FINAL_EXAM_TIMER)) return 0;
    std::uint32_t since = tickCount() - timerStart(mainWindow, FINAL_EXAM_TIMER);
    std::uint32_t interval = timerInterval(mainWindow, FINAL_EXAM_TIMER);
    return since < interval ? interval - since : 0;
}

// How a click reaches the game, and how the board the window shows is brought up to date
// before pixels are read: directly through handleClick in the solve tests, through the real
// program elsewhere.
struct SolveHooks {
    void (*click)(int x, int y, bool left) = nullptr;
    void (*settle)() = nullptr;
};
SolveHooks solveHooks;

// One puzzle being played: counts clicks and knows when it has been solved. A solve either
// leaves the goal on the board or, once the game moves on by itself, marks the puzzle solved and
// sets up the next one; either way counts.
struct Play {
    int index = 0;
    int clicks = 0;
    bool done = false;

    bool again = false; // solved before, so its flag tells nothing

    bool solvedNow() const {
        return (!again && puzzleState.solved[index] == 1) || puzzleState.puzzleIndex != index ||
               goalReached(boardNow());
    }
    bool outOfClicks() const { return clicks >= CLICK_CAP; }
    bool over() const { return done || outOfClicks(); }

    // Returns true once the puzzle is solved (or the clicks are spent), so plans stop at once.
    bool click(Click c) { return clickAt(99 * (c.cell % 4) + 49, 99 * (c.cell / 4) + 49, c.left); }
    bool clickAt(int x, int y, bool left) {
        if (over()) return true;
        solveHooks.click(x, y, left);
        ++clicks;
        done = solvedNow();
        return over();
    }
};

// ---- models of the moves, on a copy of the board ----

int stepDown(int colour, int steps, int top) {
    int m = top + 1;
    return ((colour - steps) % m + m) % m;
}

void swapTiles(Cells& b, int a, int c) {
    std::swap(b.tiles[a], b.tiles[c]);
    std::swap(b.colours[a], b.colours[c]);
}

void recolour(Cells& b) {
    for (int i = 0; i < BOARD_CELLS; ++i)
        b.colours[i] = b.tiles[i] == i ? 0 : b.tiles[i] % 6 + 1;
}

// Puzzle 5: a left click swaps with the right neighbour, a right click with the cell below, both
// only outside the bottom row and the right column.
void model5(Cells& b, Click c) {
    int col = c.cell % 4, row = c.cell / 4;
    if (col >= 3 || row >= 3) return;
    swapTiles(b, c.cell, c.left ? c.cell + 1 : c.cell + 4);
    recolour(b);
}

// Puzzle 12: the clicked tile travels to cell 0, then the clicked cell swaps with cell 15.
void model12(Cells& b, Click c) {
    if (!c.left) return;
    for (int k = c.cell; k >= 1; --k)
        swapTiles(b, k, k - 1);
    swapTiles(b, c.cell, 15);
    recolour(b);
}

// Puzzle 13: the face is the gap of a sliding puzzle.
bool nextTo(int x, int f) {
    return (x == f + 1 && x % 4 != 0) || (x == f - 1 && x % 4 != 3) || (x == f + 4 && x / 4 != 0) ||
           (x == f - 4 && x / 4 != 3);
}

void model13(Cells& b, Click c) {
    if (!c.left) return;
    int f = cellOfTile(b, FACE_TILE);
    if (!nextTo(c.cell, f)) return;
    swapTiles(b, c.cell, f);
    recolour(b);
}

void rotateRingModel(Cells& b) {
    static const int swaps[11][2] = {{0, 1},   {1, 2},   {2, 3},   {3, 7},  {7, 11}, {11, 15},
                                     {15, 14}, {14, 13}, {13, 12}, {12, 8}, {8, 4}};
    for (const auto& s : swaps)
        swapTiles(b, s[0], s[1]);
}

// Puzzle 16: left turns the outer ring, right swaps every corner with its inner diagonal.
void model16(Cells& b, Click c) {
    if (c.left) {
        rotateRingModel(b);
    } else {
        swapTiles(b, 0, 5);
        swapTiles(b, 3, 6);
        swapTiles(b, 15, 10);
        swapTiles(b, 12, 9);
    }
    recolour(b);
}

int cornerOf(int inner) {
    switch (inner) {
    case 5:
        return 0;
    case 6:
        return 3;
    case 9:
        return 12;
    case 10:
        return 15;
    default:
        return -1;
    }
}

// Puzzle 17: a left click on an inner cell swaps it with its corner, elsewhere turns the ring.
void model17(Cells& b, Click c) {
    if (!c.left) return;
    int corner = cornerOf(c.cell);
    if (corner >= 0) {
        swapTiles(b, corner, c.cell);
    } else {
        rotateRingModel(b);
    }
    recolour(b);
}

// Puzzle 18: the clicked tile travels to cell 0; every tile it passes steps a colour down.
void model18(Cells& b, Click c) {
    if (!c.left) return;
    for (int k = c.cell; k >= 1; --k) {
        swapTiles(b, k, k - 1);
        b.colours[k] = stepDown(b.colours[k], 1, 4);
    }
}

using Model = void (*)(Cells&, Click);

// Plays a plan and checks the engine's board against the model after every click.
void playPlan(Play& play, const std::vector<Click>& plan, Model model) {
    Cells expected = boardNow();
    for (std::size_t k = 0; k < plan.size(); ++k) {
        model(expected, plan[k]);
        if (play.click(plan[k])) return;
        Cells actual = boardNow();
        ASSERT_EQ(actual.tiles, expected.tiles)
            << "puzzle " << play.index << ": the board left the plan at click " << k << " (cell "
            << plan[k].cell << (plan[k].left ? " left" : " right") << ")";
        ASSERT_EQ(actual.colours, expected.colours)
            << "puzzle " << play.index << ": colours left the plan at click " << k;
    }
}

// Builds a plan on a copy of the board: each click is applied to the copy as it is planned.
struct Planner {
    Cells board;
    Model model;
    std::vector<Click> plan;
    void click(Click c) {
        model(board, c);
        plan.push_back(c);
    }
};

// ---- strategies ----

// 0..4: clicks that need no planning, read from the board each time.
void solveByLooking(Play& play) {
    while (!play.over()) {
        Cells b = boardNow();
        int index = play.index;
        std::optional<Click> next;
        for (int i = 0; i < BOARD_CELLS && !next; ++i) {
            bool right = b.tiles[i] == i && b.colours[i] == 0;
            if (index == 0) {
                if (!right) next = Click{i, true};
            } else if (index == 1 || index == 2) {
                // Puzzle 2 wants them in cell order; the first one not red is always next.
                if (b.colours[i] != 0) next = Click{i, true};
            } else if (index == 3) {
                // The first cell not yet red: click wherever its home tile is.
                if (!right) next = Click{cellOfTile(b, i), true};
            } else if (index == 4) {
                if (!right) next = Click{i, i % 4 < 2};
            }
        }
        ASSERT_TRUE(next.has_value()) << "puzzle " << index << ": nothing left to click";
        play.click(*next);
    }
}

// 8 and 9: the face swaps with any clicked tile. Put the tile that belongs where the face is;
// with the face at home, send it to any cell that is wrong. Never click the face itself.
void solveFaceSwaps(Play& play) {
    while (!play.over()) {
        // Puzzle 9 starts over on a tile click at count 18, 37, ...: a right click lets it pass.
        if (play.index == 9 && puzzleState.clickCount % 19 == 18) {
            play.click({cellOfTile(boardNow(), FACE_TILE), false});
            continue;
        }
        Cells b = boardNow();
        int face = cellOfTile(b, FACE_TILE);
        ASSERT_GE(face, 0);
        int target = -1;
        if (face != FACE_TILE) {
            target = cellOfTile(b, face);
        } else {
            for (int i = 0; i < BOARD_CELLS && target < 0; ++i) {
                if (b.tiles[i] != i) target = i;
            }
        }
        ASSERT_GE(target, 0) << "puzzle " << play.index << ": tiles home but not solved";
        ASSERT_NE(b.tiles[target], FACE_TILE);
        play.click({target, true});
    }
}

// 5: swaps along the edges the puzzle allows. Cells are fixed farthest from cell 0 first, so
// what is left stays connected; each tile is walked home along a shortest path.
void solveNeighbourSwaps(Play& play) {
    std::vector<std::vector<int>> links(BOARD_CELLS);
    for (int x = 0; x < BOARD_CELLS; ++x) {
        if (x % 4 < 3 && x / 4 < 3) {
            links[x].push_back(x + 1);
            links[x + 1].push_back(x);
            links[x].push_back(x + 4);
            links[x + 4].push_back(x);
        }
    }
    std::vector<int> order; // breadth-first from cell 0
    std::vector<bool> seen(BOARD_CELLS, false);
    std::deque<int> queue{0};
    seen[0] = true;
    while (!queue.empty()) {
        int v = queue.front();
        queue.pop_front();
        order.push_back(v);
        for (int w : links[v]) {
            if (!seen[w]) {
                seen[w] = true;
                queue.push_back(w);
            }
        }
    }
    Planner p{boardNow(), model5, {}};
    ASSERT_EQ(p.board.tiles[15], 15) << "cell 15 can never change in puzzle 5";
    std::vector<bool> fixed(BOARD_CELLS, false);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        int home = *it;
        int from = cellOfTile(p.board, home);
        // Shortest path from -> home through cells not yet fixed.
        std::vector<int> parent(BOARD_CELLS, -1);
        std::deque<int> q{from};
        parent[from] = from;
        while (!q.empty()) {
            int v = q.front();
            q.pop_front();
            for (int w : links[v]) {
                if (!fixed[w] && parent[w] < 0) {
                    parent[w] = v;
                    q.push_back(w);
                }
            }
        }
        ASSERT_GE(parent[home], 0) << "no path for tile " << home;
        std::vector<int> path{home};
        while (path.back() != from)
            path.push_back(parent[path.back()]);
        std::reverse(path.begin(), path.end());
        for (std::size_t k = 0; k + 1 < path.size(); ++k) {
            int a = std::min(path[k], path[k + 1]);
            int c = std::max(path[k], path[k + 1]);
            p.click({a, c - a == 1});
        }
        fixed[home] = true;
    }
    ASSERT_TRUE(goalReached(p.board)) << "puzzle 5: the plan does not reach the goal";
    playPlan(play, p.plan, model5);
}

// 12: click 15 turns the whole board one cell on; click 0 swaps cells 0 and 15. Together they are
// a bubble sort around a circle: turn the pair to compare onto cells 15 and 0, swap if needed.
void solveBackwards(Play& play) {
    Planner p{boardNow(), model12, {}};
    int turns = 0; // whole-board turns so far, mod 16: sequence place j sits in cell (j + turns)
    auto turnTo = [&](int wanted) {
        while (turns != wanted) {
            p.click({15, true});
            turns = (turns + 1) % 16;
        }
    };
    for (int pass = 0; pass < 17; ++pass) {
        bool swapped = false;
        for (int j = 14; j >= 0; --j) {
            turnTo(15 - j); // place j in cell 15, place j + 1 in cell 0
            if (p.board.tiles[15] > p.board.tiles[0]) {
                p.click({0, true});
                swapped = true;
            }
        }
        if (!swapped) break;
    }
    turnTo(0);
    ASSERT_TRUE(goalReached(p.board)) << "puzzle 12: the plan does not reach the goal";
    playPlan(play, p.plan, model12);
}

// Breadth-first search from the current board, over boards as 16 four-bit tiles.
std::uint64_t packTiles(const Cells& b, const std::array<int, 16>& code) {
    std::uint64_t key = 0;
    for (int i = 0; i < BOARD_CELLS; ++i)
        key |= static_cast<std::uint64_t>(code[b.tiles[i]]) << (4 * i);
    return key;
}

// Finds clicks (from `moves`) that bring the tiles of `goalCells` home. The search sees each
// tile through `code` (tiles sharing a code look alike, which keeps the search small) and never
// moves a tile out of a `locked` cell.
std::optional<std::vector<Click>>
searchPlan(const Cells& start, Model model, const std::vector<Click>& moves,
           const std::array<int, 16>& code, const std::vector<int>& goalCells,
           const std::array<bool, 16>& locked, std::size_t limit) {
    auto isGoal = [&](const Cells& b) {
        return std::all_of(goalCells.begin(), goalCells.end(),
                           [&](int cell) { return b.tiles[cell] == cell; });
    };
    struct Step {
        std::uint64_t parent;
        int move;
    };
    std::unordered_map<std::uint64_t, Step> seen;
    std::deque<Cells> queue{start};
    std::uint64_t startKey = packTiles(start, code);
    seen[startKey] = {startKey, -1};
    while (!queue.empty()) {
        Cells b = queue.front();
        queue.pop_front();
        std::uint64_t key = packTiles(b, code);
        if (isGoal(b)) {
            std::vector<Click> plan;
            while (key != startKey) {
                Step s = seen[key];
                plan.push_back(moves[static_cast<std::size_t>(s.move)]);
                key = s.parent;
            }
            std::reverse(plan.begin(), plan.end());
            return plan;
        }
        for (std::size_t m = 0; m < moves.size(); ++m) {
            Cells next = b;
            model(next, moves[m]);
            bool movesLocked = false;
            for (int i = 0; i < BOARD_CELLS; ++i) {
                if (locked[i] && next.tiles[i] != b.tiles[i]) movesLocked = true;
            }
            if (movesLocked) continue;
            std::uint64_t nextKey = packTiles(next, code);
            if (seen.count(nextKey) != 0) continue;
            seen[nextKey] = {key, static_cast<int>(m)};
            if (seen.size() > limit) return std::nullopt;
            queue.push_back(next);
        }
    }
    return std::nullopt;
}

// 13: the sliding puzzle, a few tiles at a time: rows 0 and 1 two tiles at a time, then the
// bottom half whole. Placed tiles are never moved again.
void solveSliding(Play& play) {
    std::vector<Click> moves;
    for (int i = 0; i < BOARD_CELLS; ++i)
        moves.push_back({i, true});
    const std::vector<std::vector<int>> stages = {
        {0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9, 10, 11, 13, 14, 15}};
    Cells board = boardNow();
    ASSERT_EQ(board.tiles[FACE_TILE], FACE_TILE) << "puzzle 13 starts with the face at home";
    std::array<bool, 16> locked{};
    std::vector<Click> plan;
    for (const auto& stage : stages) {
        // 0: any other tile, 1: the face, 2..: the tiles of this stage, 15: placed ones.
        std::array<int, 16> code{};
        code[FACE_TILE] = 1;
        for (std::size_t k = 0; k < stage.size(); ++k)
            code[stage[k]] = static_cast<int>(k) + 2;
        for (int i = 0; i < BOARD_CELLS; ++i) {
            if (locked[i]) code[i] = 15;
        }
        auto part = searchPlan(board, model13, moves, code, stage, locked, 2000000);
        ASSERT_TRUE(part.has_value()) << "puzzle 13: no way to place the next tiles";
        for (Click c : *part) {
            model13(board, c);
            plan.push_back(c);
        }
        for (int t : stage)
            locked[t] = true;
    }
    ASSERT_TRUE(goalReached(board)) << "puzzle 13: the plan does not reach the goal";
    playPlan(play, plan, model13);
}

// 16: the two moves reach only a few thousand boards, so search them all.
void solveClover(Play& play) {
    std::array<int, 16> code{};
    std::vector<int> everyCell;
    for (int i = 0; i < BOARD_CELLS; ++i) {
        code[i] = i;
        everyCell.push_back(i);
    }
    auto plan =
        searchPlan(boardNow(), model16, {{0, true}, {0, false}}, code, everyCell, {}, 100000);
    ASSERT_TRUE(plan.has_value()) << "puzzle 16: no plan";
    playPlan(play, *plan, model16);
}

// 17: inner cells 6, 9 and 10 first, each through its own corner; then cell 5 works as a spare
// place to sort the ring through corner 0, turning the ring to bring each place to that corner.
void solveAnotherClover(Play& play) {
    static const int ring[12] = {0, 4, 8, 12, 13, 14, 15, 11, 7, 3, 2, 1}; // turn order
    auto ringIndex = [](int cell) {
        for (int i = 0; i < 12; ++i) {
            if (ring[i] == cell) return i;
        }
        return -1;
    };
    Planner p{boardNow(), model17, {}};
    auto turn = [&] { p.click({0, true}); };
    // Phase one: each of 6, 9, 10 takes its tile through its own corner.
    for (int inner : {6, 9, 10}) {
        if (p.board.tiles[inner] == inner) continue;
        int at = cellOfTile(p.board, inner);
        if (cornerOf(at) >= 0) p.click({at, true}); // out of another inner cell onto the ring
        for (int guard = 0; p.board.tiles[cornerOf(inner)] != inner && guard < 12; ++guard)
            turn();
        p.click({inner, true});
        ASSERT_EQ(p.board.tiles[inner], inner);
    }
    // Phase two: ring place j ends in ring cell j after the last turn; a tile in ring cell i
    // with `turns` turns made is in place (i - turns) mod 12.
    int turns = 0;
    auto placeToCorner = [&](int place) {
        while ((place + turns) % 12 != 0) {
            turn();
            turns = (turns + 1) % 12;
        }
    };
    for (int guard = 0; guard < 40; ++guard) {
        int spare = p.board.tiles[5];
        int place = -1;
        if (spare != 5) {
            place = ringIndex(spare);
        } else {
            for (int j = 0; j < 12 && place < 0; ++j) {
                if (p.board.tiles[ring[(j + turns) % 12]] != ring[j]) place = j;
            }
        }
        if (place < 0) break;
        placeToCorner(place);
        p.click({5, true});
    }
    placeToCorner(0);
    ASSERT_TRUE(goalReached(p.board)) << "puzzle 17: the plan does not reach the goal";
    playPlan(play, p.plan, model17);
}

// 18: from cell 15 down to cell 4, each tile goes to cell 0, gets its colour set by clicking
// cell 1 twice (cells 0 and 1 each one colour down), and walks home with p clicks on cell p.
// Cells 0..3 are then searched as a whole.
void solveColourSpelling(Play& play) {
    Planner p{boardNow(), model18, {}};
    for (int home = 15; home >= 4; --home) {
        int at = cellOfTile(p.board, home);
        if (at == home && p.board.colours[home] == 0) continue;
        if (at > 0) p.click({at, true});
        int need = stepDown(p.board.colours[0], home, 4); // the colour left after walking home
        for (int k = 0; k < need; ++k) {
            p.click({1, true});
            p.click({1, true});
        }
        for (int k = 0; k < home; ++k)
            p.click({home, true});
        ASSERT_EQ(p.board.tiles[home], home);
        ASSERT_EQ(p.board.colours[home], 0);
    }
    // Cells 0..3: 24 orders times 625 colourings.
    auto pack = [](const Cells& b) {
        int key = 0;
        for (int i = 0; i < 4; ++i)
            key = key * 20 + b.tiles[i] * 5 + b.colours[i];
        return key;
    };
    std::unordered_map<int, std::pair<int, int>> seen; // key -> parent key, clicked cell
    std::deque<Cells> queue{p.board};
    int startKey = pack(p.board);
    seen[startKey] = {startKey, -1};
    std::optional<int> goalKey;
    while (!queue.empty() && !goalKey) {
        Cells b = queue.front();
        queue.pop_front();
        if (goalReached(b)) {
            goalKey = pack(b);
            break;
        }
        for (int x = 1; x <= 3; ++x) {
            Cells next = b;
            model18(next, {x, true});
            int key = pack(next);
            if (seen.count(key) == 0) {
                seen[key] = {pack(b), x};
                queue.push_back(next);
            }
        }
    }
    ASSERT_TRUE(goalKey.has_value()) << "puzzle 18: cells 0..3 cannot be finished";
    std::vector<Click> tail;
    for (int key = *goalKey; key != startKey; key = seen[key].first)
        tail.push_back({seen[key].second, true});
    std::reverse(tail.begin(), tail.end());
    for (Click c : tail)
        p.click(c);
    ASSERT_TRUE(goalReached(p.board)) << "puzzle 18: the plan does not reach the goal";
    playPlan(play, p.plan, model18);
}

// One-row colour puzzles 6, 7, 10 and 14: the top row's colours and the last two clicked cells
// are all that matter, few enough to search. Right clicks change nothing but those two cells.
struct RowState {
    std::array<int, 4> colours;
    int last;  // 0..3, 4 = none
    int prior; // 0..3, 4 = none
};

int packRow(const RowState& s) {
    int key = 0;
    for (int c : s.colours)
        key = key * 5 + c;
    return (key * 5 + s.last) * 5 + s.prior;
}

RowState rowMove(int index, RowState s, Click c) {
    int x = c.cell;
    RowState next = s;
    next.prior = s.last;
    next.last = x;
    if (!c.left || x == s.last) return next;
    next.colours[x] = stepDown(s.colours[x], 1, 4);
    if ((index == 7 || index == 10) && s.last != 4) {
        next.colours[s.last] = stepDown(next.colours[s.last], 1, 4);
    }
    if (index == 10 && s.prior != 4 && s.prior != x) {
        next.colours[s.prior] = stepDown(next.colours[s.prior], 1, 4);
    }
    if (index == 14 && s.last != 4) next.colours[s.last] = stepDown(next.colours[s.last], 2, 4);
    return next;
}

int asRowCell(int cell) {
    return cell == NO_CELL ? 4 : cell;
}

void solveOneRow(Play& play) {
    for (int attempt = 0; attempt < 4 && !play.over(); ++attempt) {
        RowState start{};
        for (int k = 0; k < 4; ++k)
            start.colours[k] = puzzleState.board.colours[k];
        start.last = asRowCell(puzzleState.lastCell);
        start.prior = asRowCell(puzzleState.priorCell);
        std::unordered_map<int, std::pair<int, Click>> seen;
        std::deque<RowState> queue{start};
        seen.emplace(packRow(start), std::make_pair(-1, Click{0, true}));
        std::optional<RowState> goal;
        while (!queue.empty()) {
            RowState s = queue.front();
            queue.pop_front();
            if (std::all_of(s.colours.begin(), s.colours.end(), [](int c) { return c == 0; })) {
                goal = s;
                break;
            }
            for (int x = 0; x < 4; ++x) {
                for (bool left : {true, false}) {
                    RowState n = rowMove(play.index, s, {x, left});
                    if (seen.count(packRow(n)) == 0) {
                        seen.emplace(packRow(n), std::make_pair(packRow(s), Click{x, left}));
                        queue.push_back(n);
                    }
                }
            }
        }
        ASSERT_TRUE(goal.has_value()) << "puzzle " << play.index << ": no clicks make the row red";
        std::vector<Click> plan;
        for (int key = packRow(*goal); seen.at(key).first >= 0; key = seen.at(key).first) {
            plan.push_back(seen.at(key).second);
        }
        std::reverse(plan.begin(), plan.end());
        // Click in the top row; any row of the column would do.
        for (Click c : plan) {
            if (play.click(c)) return;
        }
    }
}

// 15: a cell steps down only when four clicks have passed since its last left click. Click a
// cell that is ready; when none is, a right click elsewhere passes the time.
void solveOutOfTouch(Play& play) {
    while (!play.over()) {
        int best = -1;
        int spareFor = -1;
        for (int x = 0; x < 4; ++x) {
            int colour = puzzleState.board.colours[x];
            if (colour == 0) continue;
            if (spareFor < 0 || colour > puzzleState.board.colours[spareFor]) spareFor = x;
            int stamp = puzzleState.stamps[x];
            bool ready = stamp == 0 || puzzleState.clickCount > stamp + 3;
            if (!ready || x == puzzleState.lastCell) continue;
            if (best < 0 || colour > puzzleState.board.colours[best]) best = x;
        }
        ASSERT_GE(spareFor, 0) << "puzzle 15: row red but not solved";
        if (best >= 0) {
            play.click({best, true});
        } else {
            play.click({(spareFor + 1) % 4, false});
        }
    }
}

// 11: every cell but the clicked one toggles. Clicking a set of distinct cells once each works
// when the number of clicks minus the clicks on a cell flips it an odd number of times exactly
// where it is not red.
void solveLamp(Play& play) {
    for (int attempt = 0; attempt < 4 && !play.over(); ++attempt) {
        int parity = 0;
        for (int i = 0; i < BOARD_CELLS; ++i)
            parity ^= puzzleState.board.colours[i] & 1;
        std::vector<int> cells;
        for (int i = 0; i < BOARD_CELLS; ++i) {
            if (((parity - puzzleState.board.colours[i]) & 1) != 0) cells.push_back(i);
        }
        // The same cell twice in a row is refused; keep the last cell out of first place.
        if (!cells.empty() && cells.front() == puzzleState.lastCell) {
            std::rotate(cells.begin(), cells.begin() + 1, cells.end());
        }
        if (cells.size() == 1 && cells.front() == puzzleState.lastCell) {
            play.click({(cells.front() + 1) % BOARD_CELLS, false});
        }
        for (int cell : cells) {
            if (play.click({cell, true})) return;
        }
    }
}

// 19: a click swaps with a random earlier cell. Fill the board from the end: keep clicking the
// last wrong cell until luck brings its tile.
void solveReverseZen(Play& play) {
    while (!play.over()) {
        Cells b = boardNow();
        int wrong = -1;
        for (int i = BOARD_CELLS - 1; i >= 1 && wrong < 0; --i) {
            if (b.tiles[i] != i) wrong = i;
        }
        ASSERT_GE(wrong, 1) << "puzzle 19: tiles home but not solved";
        play.click({wrong, true});
    }
}

// 20: a left click on a pure black pixel of a tile sends that tile home in red; a right click on
// the face sends the face home. Put the first wrong cell's tile home each time, finding black on
// the board as the window shows it.
bool findBlack(int cell, int& x, int& y) {
    const Surface& window = windowSurface(mainWindow);
    for (int dy = 0; dy < 99; ++dy) {
        for (int dx = 0; dx < 99; ++dx) {
            x = 99 * (cell % 4) + dx;
            y = 99 * (cell / 4) + dy;
            Colour c = pixelAt(window, x, y);
            if (redOf(c) == 0 && greenOf(c) == 0 && blueOf(c) == 0) return true;
        }
    }
    return false;
}

void solveByBlackPixels(Play& play) {
    while (!play.over()) {
        solveHooks.settle();
        Cells b = boardNow();
        int wrong = 0;
        while (wrong < BOARD_CELLS && b.tiles[wrong] == wrong && b.colours[wrong] == 0)
            ++wrong;
        ASSERT_LT(wrong, BOARD_CELLS) << "puzzle 20: goal on the board but not solved";
        if (b.tiles[wrong] == FACE_TILE) {
            play.click({wrong, false});
            continue;
        }
        int x = 0, y = 0;
        ASSERT_TRUE(findBlack(wrong, x, y)) << "no black pixel in cell " << wrong;
        int tile = b.tiles[wrong];
        play.clickAt(x, y, true);
        if (play.over()) return;
        ASSERT_EQ(puzzleState.board.tiles[tile], tile) << "tile " << tile << " did not go home";
        ASSERT_EQ(puzzleState.board.colours[tile], 0);
    }
}

// 21: no click helps; left alone, the timer puts the first wrong cell right 60 s after the start,
// then every 20 s up to cell 2, every 1.5 s after that, and 60 s after cell 14.
std::uint32_t nextTickAfter(int fixedCell) {
    if (fixedCell < 3) return 20000;
    return fixedCell == 14 ? 60000 : 1500;
}

void solveByWaiting(Play& play) {
    std::uint32_t expected = 60000; // the puzzle has just been set up
    int lastFixed = -1;
    for (int ticks = 0; ticks < 20 && !play.over(); ++ticks) {
        std::uint32_t due = untilFinalExamTick();
        ASSERT_EQ(due, expected) << "after cell " << lastFixed;
        Cells before = boardNow();
        int wrong = 0;
        while (wrong < BOARD_CELLS && before.tiles[wrong] == wrong && before.colours[wrong] == 0)
            ++wrong;
        ASSERT_GT(wrong, lastFixed);
        // Just before it is due nothing happens; when it is due the cell is put right.
        headlessWait(due - 1);
        deliverMessages();
        ASSERT_EQ(boardNow().tiles, before.tiles);
        headlessWait(1);
        deliverMessages();
        play.done = play.solvedNow();
        if (play.done) return;
        ASSERT_EQ(puzzleState.board.tiles[wrong], wrong);
        ASSERT_EQ(puzzleState.board.colours[wrong], 0);
        lastFixed = wrong;
        expected = nextTickAfter(wrong);
    }
}

// Each puzzle's strategy, by the puzzle's key.
struct Strategy {
    const char* key;
    void (*solve)(Play&);
};
const Strategy Strategies[] = {
    {"S01", solveByLooking},      {"S02", solveByLooking},  {"S03", solveByLooking},
    {"S04", solveByLooking},      {"S05", solveByLooking},  {"S06", solveNeighbourSwaps},
    {"S07", solveOneRow},         {"S08", solveOneRow},     {"S09", solveFaceSwaps},
    {"S10", solveFaceSwaps},      {"S11", solveOneRow},     {"S12", solveLamp},
    {"S13", solveBackwards},      {"S14", solveSliding},    {"S15", solveOneRow},
    {"S16", solveOutOfTouch},     {"S17", solveClover},     {"S18", solveAnotherClover},
    {"S19", solveColourSpelling}, {"S20", solveReverseZen}, {"S21", solveByBlackPixels},
    {"S22", solveByWaiting},
};

void solvePuzzle(Play& play) {
    const char* key = puzzleAt(play.index).key;
    for (const Strategy& strategy : Strategies)
        if (std::strcmp(strategy.key, key) == 0) return strategy.solve(play);
    FAIL() << "no strategy for puzzle " << play.index;
}

} // namespace
