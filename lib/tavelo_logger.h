#ifndef TAVELO_LIB_TAVELO_LOGGER_H
#define TAVELO_LIB_TAVELO_LOGGER_H

#include <string>
#include <vector>

namespace tavelo {

// An ordered list of warning messages, oldest first.
class TaveloLogger {
public:
    TaveloLogger() = default;
    TaveloLogger(const TaveloLogger&) = delete;
    TaveloLogger& operator=(const TaveloLogger&) = delete;

    void log(const std::string& message);
    void clear();
    // Every message followed by a line feed; empty when there are none.
    std::string all_msgs() const;

private:
    std::vector<std::string> m_messages;
};

// The process-wide logger that the readers hand to every molfile reader.
TaveloLogger& default_warning_logger();

} // namespace tavelo

#endif
