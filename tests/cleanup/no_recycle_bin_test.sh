#!/usr/bin/env bash
# Under Wine without a trash folder the shell would delete "recycled" files outright: runs the
# walk test with Wine's trash pointed at a folder that cannot exist, and checks that the files
# are kept. Usage: no_recycle_bin_test.sh TEST_EXE SOURCE_ROOT
set -euo pipefail
test_exe="$1"
root="$2"
# shellcheck source=../../tools/wine-env
source "$root/tools/wine-env"
export XDG_DATA_HOME="$WINEPREFIX/no-such-folder-$$/data"
TRELLIUM_NO_RECYCLE_BIN=1 wine "$test_exe" --gtest_filter='*WithoutARecycleBin*'
