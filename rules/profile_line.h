#pragma once

// The rules of a line of a usage profile: "COUNT,MINUTES,DISTANCE,TIME[,anything]", a number of
// calls of one length in one distance and time band, which stands for that many lines of a log.
// The fields after COUNT are read as a log line's (log_line.h).

#include "rules/log_line.h"
#include "rules/outcome.h"

#include <string_view>
#include <variant>

namespace telvana::rules {

// No row of a profile stands for more calls than this.
inline constexpr unsigned kMaxProfileCount = 10000;

// Why a COUNT is refused.
enum class CountFault {
    None,
    NotWhole, // not a whole number of at least 1
    TooMany,  // more than kMaxProfileCount
};

struct ProfileCount {
    unsigned count = 0; // when fault is None
    CountFault fault = CountFault::None;
};

// A COUNT field in UTF-8, full-width digits as a log's MINUTES takes them, blanks around it
// ignored: a whole number from 1 to kMaxProfileCount ("30", "３０", "30.0").
ProfileCount read_profile_count(std::string_view text);

// Whether a call length may stand in a profile: a number of minutes of 0 or more.
bool profile_minutes_refused(double minutes);

// One row of a profile: count calls alike.
struct ProfileRow {
    unsigned count;
    LogCall call;
};

// A line of a profile, in UTF-8. first: only blank and comment lines came before, so a line whose
// COUNT holds no digit and whose other fields cannot be a call ("回数,利用時間,距離区分,時間帯",
// "COUNT,MINUTES,DISTANCE,TIME") is a header, and skipped.
std::variant<SkipLine, ProfileRow, Error> parse_profile_line(std::string_view line, bool first);

} // namespace telvana::rules
