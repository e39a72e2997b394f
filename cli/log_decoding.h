#pragma once

// Code page 932 (Shift_JIS as Windows writes it) to UTF-8 for a log's lines, by Qt's converter
// (ICU), or the system's code page API on Windows builds without ICU. When a log is read so is
// rules/log_reading.h's business.

#include "cli/shared_rules.h"
#include "rules/log_reading.h"

#include <QStringDecoder>

#include <memory>
#include <string>
#include <string_view>

namespace telvana::cli {

class Cp932Decoder : public Cp932 {
public:
    Cp932Decoder(); // not copied: it owns its decoder

    bool available() const override;
    bool decode(std::string_view line, std::string& utf8) override;

private:
    std::unique_ptr<QStringDecoder> decoder_;
};

} // namespace telvana::cli
