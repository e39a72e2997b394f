#pragma once

// telvana-calc --chart FILE with --log FILE --plans or --profile FILE: the month's total per
// carrier, without a plan of its own and with its best plans, as bars (chart/month.h), the
// choice that --plans opens with marked.

#include "chart/month.h"
#include "cli/request.h"

#include <QLocale>

#include <istream>
#include <ostream>
#include <string>

namespace telvana::cli {

// The model of the month's chart over the calls of in (a log or a profile as request has it),
// named source in messages; the refusal when a line is bad or a total out of range.
Outcome<chart::MonthChartModel> month_chart_model(std::istream& in, const std::string& source,
                                                  const Request& request,
                                                  const QLocale& locale = QLocale());

// Reads request's log or profile (standard input for "-") and writes its chart to request.chart
// as write_chart writes a chart. Needs a QGuiApplication. Returns the exit status.
int write_month_chart(const Request& request, std::istream& standard_input, std::ostream& err,
                      const QLocale& locale = QLocale());

} // namespace telvana::cli
