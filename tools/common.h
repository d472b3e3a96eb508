// The command-line checker is one front-end of the host layer (src/host): data sets, working
// folders, text, the personal dictionary and the suggestion policy all come from there, and its
// names are used here without qualification. A failure it reports as "urduspell: <what>" and exit
// status 2 is a host::Error.
#ifndef URDUSPELL_TOOLS_COMMON_H_
#define URDUSPELL_TOOLS_COMMON_H_

#include "host/dataset.h"
#include "host/engine.h"
#include "host/error.h"
#include "host/lexicon.h"
#include "host/paths.h"
#include "host/personal.h"
#include "host/suggest.h"
#include "host/text.h"
#include "host/workdir.h"

namespace urduspell::cli {
using namespace urduspell::host;
}  // namespace urduspell::cli

#endif  // URDUSPELL_TOOLS_COMMON_H_
