// The click rules. A rule reads the click state (clickState: the cell, column, row and button),
// changes the board and sets clickState.ruleResult; clickState.live is 1 for the player's clicks,
// 0 for a scramble's.
#pragma once

// Sets clickState.live, runs the rule of the current puzzle and leaves clickState.ruleResult set.
void applyRule(int liveFlag);
void rotateRing();
void centreCursorOnFirstCell();
// Most rules only listen to the left button: sets MoveLeftOnly and says whether the click was a
// left one, since a right click is then the player's mistake.
bool leftOnly();

// The rules of the tile-moving puzzles, in the order of the puzzles that use them.
void ruleAllRed();
void ruleCellRed();
void ruleRedInOrder();
void ruleHomeInOrder();
void ruleTwoTailedMouse();
void ruleFlipFlop();
void ruleHappyGuy();
// The Happy Guy with eighteen clicks a round.
void ruleEfficientHappyGuy();
void ruleBackwards();
void ruleSliding();
void ruleClover();
void ruleOneLeaf();
void ruleReverseZen();
void ruleZen();
// The Zen rule with the Final Exam's patient gardener.
void ruleZenGarden();
