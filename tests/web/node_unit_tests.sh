#!/usr/bin/env bash
# The unit tests of the wasm build under node (on the real file system), each program in
# parallel. The tests that need what a browser (and emscripten's node runtime) lacks are left
# out, each with its reason, and counted:
#   bash tests/web/node_unit_tests.sh BUILD_TREE
set -euo pipefail
tree=$(cd "${1:?the wasm build tree}" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
skipped=(
  # fork(): a child process killed or holding the store
  CrashSafety.KillingTheGameWhileItSavesNeverBreaksTheStore
  CrashSafetyTest.KilledWritesLeaveTheStateOfOneWholeFlush
  KillTest.EveryKillDuringPlayLosesAtMostHalfAMinute
  FullDisk.SavesFailTheGameGoesOnAndTellsThePlayer
  WelcomeBackKill.ThePayOfTheTimeAwaySurvivesEveryKillAndIsPaidOnce
  # flock() exclusion between two processes (the browser uses Web Locks instead)
  StoreAccess.OneGamePerDataFolder
  # time zones (TZ): emscripten's runtime has UTC only
  DataManagerTest.DatesAreStoredAsLocalTimeText
  # capture of standard error at the file-descriptor level (dup2)
  LogTest.ConsoleCanBeSilencedAndFileSinkGetsEveryLine
  PrefsCommandTest.CommandLineReachesTheDump
  # a script streamed on standard input through a pipe as it arrives
  ScriptRunner.ABadLineOnStandardInputStopsTheScriptWithItsLine
  ScriptRunner.StandardInputIsPlayedAsItArrivesAndTheGameWaitsForEachLine
  # the shipped levels found through LW_SOURCE_DIR: emscripten's node runtime passes the program
  # none of the environment (nor /proc/self/exe, the program's own folder)
  ShippedContentTest.LoadsEveryLevelAndFace
  LevelsCheckShippedTest.ShippedContentIsClean
  # the saved-game fixtures of tests/core/saves/, found through LW_SOURCE_DIR likewise
  GemPurse.NoPurseAPlayerCanHoldBuysAPrestige
  SaveFormatTest.TodaysSavesLoadThroughTheTableAndPlayOn
  SaveFormatTest.ASaveFromANewerFormatIsKeptAsideNeverOverwritten
  MeasuredRate.TimeTravelAndWelcomeBackPayWhatTheWorksEarned
)
filter="-$(IFS=:; echo "${skipped[*]}")"
echo "node unit tests: ${#skipped[@]} tests left out (they need fork, flock, time zones, fd capture, streamed stdin or the environment)"
export LW_SOURCE_DIR=$src LW_BINARY_DIR=$tree TZ=UTC
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
status=0
run_one() {
  local name
  name=$(basename "$1" .js)
  if (cd "$tree" && node --no-experimental-fetch --stack-size=4000 "$1" --gtest_brief=1 "--gtest_filter=$filter") \
    > "$log/$name.txt" 2>&1; then
    echo "  $name: $(grep -o '[0-9]* tests\? from [0-9]* test suites\? ran' "$log/$name.txt" | head -1)"
  else
    echo "  $name: FAILED"; cat "$log/$name.txt"; return 1
  fi
}
export -f run_one
export filter tree log
ls "$tree"/tests/test_*.js | xargs -P "$(nproc)" -I{} bash -c 'run_one {}' || status=1
exit $status
