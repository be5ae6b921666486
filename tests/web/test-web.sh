#!/usr/bin/env bash
# The page in headless Chromium: the game (tests/web/page_test.py) and the movie player
# (tests/web/movie_test.py). Usage: test-web.sh BUILD_WEB BUILD
# Screenshots of what the page showed go to $QUORB_SHOT_DIR, or build-web-obj/shots.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=$1
build=$2
shots=${QUORB_SHOT_DIR:-$(dirname "$web")/build-web-obj/shots}
mkdir -p "$shots"
runner=$build/tools/quorb-script/quorb-script
[ -x "$runner" ] || { echo "FAIL: no script runner at $runner"; exit 1; }
python3 "$here/page_test.py" "$web" "$runner" "$shots"
movie_tool=$build/tools/quorb-movie/quorb-movie
[ -x "$movie_tool" ] || { echo "FAIL: no movie tool at $movie_tool"; exit 1; }
python3 "$here/movie_test.py" "$web" "$runner" "$movie_tool" "$shots"
