// The 22 click rules.
#pragma once

// Sets live, runs the rule of puzzleIndex and leaves ruleResult set.
void applyRule(int liveFlag);
void rotateRing();
void centreCursorOnFirstCell();
