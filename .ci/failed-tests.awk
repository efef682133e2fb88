# Each failed test's result line with the start and the end of the output ctest gave after it, and from
# the part between the lines that tell a failure; then ctest's own list of the failures.
function flush(   i, told) {
  for (i = 1; i <= n; i++) {
    if (i <= 15 || i > n - 60)
      print block[i]
    else if (block[i] ~ /Failure|FAILED|[Ee]xpected|Which is|Value of|Actual|Sanitizer|SEGV|signal|Assertion|timed out|Timeout/ && told++ < 40)
      print "    | " block[i]
    else if (i == 16)
      print "    [" n - 75 " lines, of which only those that tell a failure follow]"
  }
  n = 0
}
/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { flush(); inFailure = ($0 ~ /\*\*\*|\(SEGFAULT\)|\(Timeout\)|Subprocess aborted/) }
/^ *Start +[0-9]+: / { flush(); inFailure = 0 }
/^The following tests FAILED:/ { flush(); inFailure = 0; inList = 1 }
inList { print; if ($0 ~ /^$/) inList = 0; next }
inFailure { block[++n] = $0 }
END { flush() }
