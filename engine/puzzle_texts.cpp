// The puzzle texts and the look-up of a puzzle's block.
//
// Each block: key ("S01", "S02"...), title, intro lines, hint groups (each opened by "H-"), then
// "C" and the commentary. Any line of three characters or fewer closes the group before it, so
// every line the player sees is at least four characters long and a blank one is four spaces. The
// list box of the clue dialog is narrow: keep a line to about 40 characters.
#include <cstring>
#include <iterator>

#include "engine/puzzles.h"
#include "engine/state.h"
#include "engine/texts.h"

const char* const PuzzleTextTable[] = {
    // Training 1: any left click paints the whole board red.
    "S01",
    "Go Ahead Make Me Red",
    "Go on, click a tile.  Any tile.",
    "C",
    "See?  Nothing to it.",
    "It's the GOAL of all puzzles to get",
    "to this state.  All tiles RED and",
    "tiles are in the order they're in now,",
    "spelling out D0NTWORRYBEHAPPY",

    // Training 2: a left click paints the clicked tile red.
    "S02",
    "Now Go Ahead and Make Me Red",
    "Not quite as easy as last time.",
    "H-",
    "Every tile wants a click of its own.",
    "C",
    "Nicely done.",
    "    ",
    "Each puzzle has its own idea of what",
    "a click should do.  Finding that out",
    "is the whole game.",
    "On to the next one!",

    // Training 3: tiles turn red in cell order only; a slip starts over.
    "S03",
    "Order in the Court",
    "Order, order!  The court is in session.",
    "H-",
    "LEFT click the tiles in phrase order.",
    "H-",
    "The first one to click is the \"D\".",
    "H-",
    "Click D0NTWO... and so on, in order.",
    "C",
    "Order restored in the court!",
    "Skip a tile or click one twice and",
    "the judge throws the whole case out.",

    // Training 4: a click sends a tile home, in home order only.
    "S04",
    "I before E except after C",
    "Spelling counts.  So does the order.",
    "H-",
    "I'm round, I'm a number, and I come",
    "first in D0NT.  My twin is a letter",
    "and waits its turn in WORRY.  Who am I?",
    "H-",
    "What looks the same but isn't?  The",
    "two R's and the two P's.  If one",
    "sends you back, its twin was next.",
    "C",
    "Very good!  Every tile went home in",
    "its turn, look-alikes and all.",
    "    ",
    "I before E... or was it 0 before O?",

    // Training 5: left click on the left half, right click on the right half.
    "S05",
    "Tale of the Two Tailed Mouse",
    "A mouse with two tails wags both.",
    "Put every tile back where it lives.",
    "H-",
    "Eight W's?  Somebody has been busy.",
    "When a tile just shakes its head at",
    "you, it wants something different.",
    "H-",
    "The board has a left half and a",
    "right half, and each half listens",
    "for a click of its own.",
    "H-",
    "Your mouse also has two tails",
    "or two buttons at least.",
    "H-",
    "LEFT click on each \"W\" and RIGHT",
    "click on the green squares.",
    "C",
    "So now you know that you can both",
    "LEFT click and RIGHT click when you",
    "need to try something different",

    // Lab 1: left swaps with the right neighbour, right swaps with the tile below.
    "S06",
    "Flip-Flopping My Life Away",
    "Tiles that just can't sit still.",
    "H-",
    "Left goes sideways, right goes down.",
    "C",
    "Flip, flop, done!",
    "    ",
    "Two buttons, two directions and a",
    "little patience in between.",

    // Lab 2: the clicked column steps back one colour.
    "S07",
    "Chromo 1 - Once Upon a Time",
    "Every column has a color to lose.",
    "Once upon a time, they were all RED.",
    "C",
    "Excellent - You've come a long way.",
    "    ",
    "All Chromo puzzles look alike but each",
    "puzzle comes with it's own rules.",

    // Lab 3: the clicked column and the one clicked before it step back.
    "S08",
    "Chromo 2 - A Bicycle Buitl for Two",
    "A bicycle needs two riders.  Every",
    "click pedals, and somebody always",
    "rides along on the back seat.",
    "C",
    "Daisy, Daisy, give me your answer do!",

    // Lab 4: every tile swaps with Happy Guy; clicking him starts over.
    "S09",
    "I'm just a Happy Guy",
    "Happy Guy gets around.  A lot.",
    "H-",
    "Watch Happy Guy after every click.",
    "He never stays put for long, but",
    "don't click him - he hates that.",
    "H-",
    "Everyone swaps with Happy Guy.",
    "C",
    "Ok, I admit....it was easier than",
    "it first looked.  But can you do it",
    "with less than 18 clicks",

    // Lab 5: as Lab 4, but the 19th click (and every 18th after) starts over.
    "S10",
    "Happy and Efficient Guy",
    "Eighteen Clicks and Counting for you",
    "H-",
    "Same Happy Guy, shorter temper.",
    "H-",
    "Count your clicks.  He does.",
    "H-",
    "Clicking the whole phrase in order",
    "takes too many clicks.  Let Happy",
    "Guy do some of the walking for you.",
    "H-",
    "Sometimes, it's possible to solve this",
    "with only 11 clicks, sometimes you need",
    "a few more based on a little random luck",
    "C",
    "Efficient indeed!",
    "    ",
    "Happy Guy starts over on click 19,",
    "and every 18 clicks after that.",
    "You beat him to it - well done.",

    // Lab 6: the clicked column and the two clicked before it step back.
    "S11",
    "Chromo 3 - Your very first Tricylce.",
    "Three wheels are better than two.",
    "H-",
    "What happens when you click on 3",
    "different tiles in a cycle, over and",
    "over and over again?",
    "C",
    "Three wheels and not a single fall!",

    // Lab 7: every tile but the clicked one toggles.
    "S12",
    "Chromo 4 - Who broke the lamp?",
    "Somebody did it, and it wasn't me.",
    "H-",
    "The one you click is never to blame.",
    "H-",
    "Everyone but the one you click on",
    "advances to the next color.",
    "C",
    "Case closed - the lamp is fixed.",
    "Everyone else did it, of course.",

    // Lab 8: the clicked tile goes to the front, then trades with the last cell.
    "S13",
    "Backwards Logic",
    "The first shall be last, and the",
    "last shall be somewhere else.",
    "H-",
    "Watch where the tile you click lands.",
    "H-",
    "Whatever you click goes to the front.",
    "H-",
    "Is it easier to spell it out in reverse?",
    "C",
    "Backwards logic, forwards result.",
    "Well reasoned!",

    // Lab 9: the sliding puzzle, Happy Guy as the gap.
    "S14",
    "An Old Classic",
    "Grandpa played this one in wood.",
    "H-",
    "No more hints............",
    "    ",
    "Check Web Site for more clues",
    "if you're really, really stuck.",
    "C",
    "A classic never goes out of style.",

    // Lab 10: the clicked column steps back one, the one before it two.
    "S15",
    "Chromo 5 - Out of Sync",
    "One step back, then two steps back.",
    "H-",
    "The last one you clicked pays double.",
    "H-",
    "Persistence is the key.....",
    "    ",
    "It's a little easier than it appears",
    "C",
    "Back in sync at last!",
    "Every color marched in step.",

    // Lab 11: a column changes only if left alone for a few clicks.
    "S16",
    "Chromo 6 - Out of Touch",
    "Some colors need a little time alone.",
    "C",
    "Absence made the colors grow redder.",

    // Lab 12: left turns the ring, right swaps the corners with the leaves.
    "S17",
    "Four Leaf Clover",
    "Round and Round it goes",
    "H-",
    "No more hints............",
    "    ",
    "Check Web Site for more clues",
    "if you're really, really stuck.",
    "C",
    "Lucky you!",
    "    ",
    "Left turns the ring around and right",
    "swaps every corner with its leaf.",

    // Lab 13: a leaf swaps with its corner, the ring turns.
    "S18",
    "Another Four Leaf Clover",
    "But only one leaf at a time",
    "C",
    "Four leaves, one at a time.",
    "Each leaf swaps with its corner and",
    "the rest of the ring goes around.",

    // Lab 14: the clicked tile goes to the front and the tiles it passes step back.
    "S19",
    "Chromo 7 - Color Spelling",
    "Spell it right and the colors follow.",
    "H-",
    "No more hints............",
    "    ",
    "Check Web Site for more clues",
    "if you're really, really stuck.",
    "C",
    "Spelled out in perfect color.",
    "Your teacher would be proud.",

    // Lab 15: the clicked tile swaps with some cell before it, at random.
    "S20",
    "A Little Reverse Zen",
    "Let go of where the tiles will land.",
    "H-",
    "No more hints............",
    "    ",
    "Check Web Site for more clues",
    "if you're really, really stuck.",
    "C",
    "Very Zen of you.",
    "    ",
    "Each tile jumps to some cell before",
    "it - no telling which.  Patience",
    "brought every one of them home.",

    // Lab 16: black ink sends a tile home; Happy Guy goes home with a right click.
    "S21",
    "Every Now and Zen",
    "Now and then a tile goes home.",
    "Where you click matters more than",
    "what you click.",
    "H-",
    "No more hints............",
    "    ",
    "Make sure you've read The Big Help",
    "Chapter 01 - if you're stuck here.",
    "H-",
    "No more hints............",
    "    ",
    "Check Web Site for more clues",
    "if you're really, really stuck.",
    "C",
    "Zen master in training!",
    "The black ink sends a tile home, and",
    "Happy Guy goes home with a right click.",
    "Now for the Final Exam...",

    // Final Exam: every click sets the garden back; left alone it solves itself.
    "S22",
    "Quillan's Zen Garden",
    "Ah....Grasshopper",
    "We will use all your newly discovered",
    "knowledge against you.  Nothing you can",
    "do will help you solve this puzzle.",
    "You have been warned.",
    "H-",
    "Study the Puzzle. Meditate on the",
    "colors and the answer will come to you.",
    "Do not move in haste. Contemplate the",
    "meaning of the Universe and your Naval.",
    "H-",
    "No more hints............",
    "    ",
    "Check Web Site for more clues",
    "if you're really, really stuck.",
    "C",
    "You did nothing, and it was perfect.",

    "END",
};
const int PUZZLE_TEXT_LINES = static_cast<int>(std::size(PuzzleTextTable));

int puzzleTextLine(int index) {
    // An index outside the table, from a damaged file, has an empty key: it finds nothing.
    const char* key = puzzleAt(index).key;
    if (!key[0]) return 0;
    // The scan stops at "END", at most 999 lines in, and never past the table's last line.
    for (int i = 0; i < 999 && i < PUZZLE_TEXT_LINES; ++i) {
        const char* line = PuzzleTextTable[i];
        if (std::strcmp(line, key) == 0) return i + 1;
        if (std::strcmp(line, "END") == 0) return 0;
    }
    return 0;
}

void findPuzzleText() {
    puzzleState.textIndex = puzzleTextLine(puzzleState.puzzleIndex);
}
