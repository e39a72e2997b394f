#pragma once

// telvana-calc is built on the rules it shares with the main window and the web page (rules/,
// namespace telvana::rules): their names are telvana-calc's own too.

namespace telvana::rules::texts {}

namespace telvana::cli {
using namespace telvana::rules;
} // namespace telvana::cli

namespace telvana::cli::texts {
using namespace telvana::rules::texts;
} // namespace telvana::cli::texts
