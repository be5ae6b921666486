// The click rules. A rule reads the click state (clickCell, clickColumn, clickRow, leftButton),
// changes the board and sets ruleResult; playerClick is 1 for the player's clicks, 0 for a
// scramble's.
#pragma once

// Sets playerClick, runs the rule of the current puzzle and leaves ruleResult set.
void applyRule(int liveFlag);
void rotateRing();
void centreCursorOnFirstCell();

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
