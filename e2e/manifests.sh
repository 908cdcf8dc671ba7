#!/bin/bash
# The manifests in the built programs: SETUP.EXE asks for administrator rights
# (it writes into the Windows directory), the saver runs as its caller; both
# say that they draw in pixels and leave the scaling to the system. Each file
# holds one manifest. No Wine needed: usage: manifests.sh TSLY.EXE SETUP.EXE
set -u
status=0
check() { # <file> <level>
    local file=$1 level=$2 text
    text=$(grep -ao '<assembly .*</assembly>' <(tr -d '\r\n' <"$file"))
    if [ "$(grep -ao '<assembly ' <<<"$text" | wc -l)" -ne 1 ]; then
        echo "FAILED: ${file##*/} holds $(grep -ao '<assembly ' <<<"$text" | wc -l) manifests, expected 1"
        status=1
        return
    fi
    for want in "level=\"$level\"" 'uiAccess="false"' '>false</dpiAware>' '>unaware</dpiAwareness>'; do
        if grep -qF -- "$want" <<<"$text"; then
            echo "${file##*/}: $want"
        else
            echo "FAILED: ${file##*/} has no $want in its manifest"
            status=1
        fi
    done
}
check "$1" asInvoker
check "$2" requireAdministrator
exit $status
