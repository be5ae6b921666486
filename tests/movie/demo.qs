# A short demonstration recorded as an author records one: a new player, Tess, marks a tile,
# writes a commentary page, marks another tile and types "l" for a left click there, which
# solves the first puzzle. The movie is Tess_20260601_083000.
launch tick=5000 time=2026-06-01T08:30:00
expect-dialog IDD_PLAYER
type Tess
key Return
expect-dialog IDD_PUZZLE
key Escape
key ctrl+c
pointer 148 148
char 7
char 10
expect-dialog IDD_CAPTURE
type "One left click on any tile"
key Tab
key Tab
type "and the whole board turns red."
press 1
pointer 247 212
char 7
type l
key ctrl+c
close
