#pragma once
// The conventions every tool's command line keeps, all of them the kit the demo shares
// (app/cli): `--help` prints the usage on standard output and `--version` the version, both
// ending with 0; a line the tool cannot use prints one line in the shape of usageErrorLine on
// standard error and ends with 2; a failure of the work itself prints the reason (toolFailure)
// and ends with 1.

#include "app/cli/command_line_reader.h"
#include "app/cli/text_values.h"
#include "app/cli/usage.h"
