# The board a new player meets, for the desktop's software centre:
#   cd $(mktemp -d) && quorb-script /path/to/packaging/make-screenshot.qs
#   cp screenshot-board.png /path/to/packaging/
launch
type Tess
press 1001
expect-dialog IDD_PUZZLE
key Escape
screenshot screenshot-board.png
