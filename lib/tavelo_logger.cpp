/*
 * Collects warnings in order of arrival and joins them on request without removing them.
 */
#include "lib/tavelo_logger.h"

namespace tavelo {

void TaveloLogger::log(const std::string& message)
{
    m_messages.push_back(message);
}

void TaveloLogger::clear()
{
    m_messages.clear();
}

std::string TaveloLogger::all_msgs() const
{
    std::string result;
    for (const std::string& message : m_messages) {
        result += message;
        result += '\n';
    }
    return result;
}

TaveloLogger& default_warning_logger()
{
    // Constructed on the first call, so static initializers elsewhere can already use it.
    static TaveloLogger _default_instance;
    return _default_instance;
}

} // namespace tavelo
