#!/usr/bin/env bash
# The page in headless Chromium: the game a step at a time (tests/web/page_test.py), the movie
# player (tests/web/movie_test.py), the whole game from a new player to the reward dialog,
# as the whole-game test writes it (tests/web/whole_game.py), and the page on a phone by touch
# (tests/web/phone_test.py). Usage: test-web.sh BUILD_WEB BUILD
# Screenshots of what the page showed go to $QUORB_SHOT_DIR, or build-web-obj/shots.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=$1
build=$2
shots=${QUORB_SHOT_DIR:-$(dirname "$web")/build-web-obj/shots}
mkdir -p "$shots"
runner=$build/tools/quorb-script/quorb-script
claim=$build/tools/quorb-claim/quorb-claim
e2e=$build/tests/e2e/quorb-test-e2e
movie_tool=$build/tools/quorb-movie/quorb-movie
for tool in "$runner" "$claim" "$e2e" "$movie_tool"; do
    [ -x "$tool" ] || { echo "FAIL: no $(basename "$tool") at $tool"; exit 1; }
done

rc=0
python3 "$here/page_test.py" "$web" "$runner" "$shots" || rc=$?
[ "$rc" -eq 77 ] && exit 77
movie=0
python3 "$here/movie_test.py" "$web" "$runner" "$movie_tool" "$shots" || movie=$?

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! QUORB_WHOLE_GAME_SCRIPT=$work/whole-game.txt "$e2e" --gtest_filter='WholeGame.*' \
        >"$work/e2e.log" 2>&1; then
    tail -20 "$work/e2e.log"
    echo "FAIL: the whole-game test did not write its script"
    exit 1
fi
whole=0
python3 "$here/whole_game.py" "$web" "$work/whole-game.txt" "$runner" "$claim" "$shots" || whole=$?
phone=0
python3 "$here/phone_test.py" "$web" "$work/whole-game.txt" "$runner" "$shots" || phone=$?
[ "$rc" -eq 0 ] && [ "$movie" -eq 0 ] && [ "$whole" -eq 0 ] && [ "$phone" -eq 0 ]
