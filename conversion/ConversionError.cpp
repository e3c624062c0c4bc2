/*
 * Builds a ConversionError with a UTF-8 copy for what(), and turns any failure into the user's
 * German text.
 */
#include "conversion/ConversionError.h"

#include <new>

#include "conversion/Messages.h"
#include "conversion/Text.h"

namespace tarvelin {

// m_utf8 converts m_message after the move; this relies on m_message being declared first.
ConversionError::ConversionError(std::u16string message)
    : m_message(std::move(message)), m_utf8(toUtf8(m_message))
{
}

std::u16string FailureMessage(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ConversionError& error) {
        return error.message();
    } catch (const std::bad_alloc&) {
        return std::u16string(kOutOfMemoryMessage);
    } catch (const std::exception& error) {
        return fromUtf8(error.what());
    } catch (...) {
        return std::u16string(kUnknownFailureMessage);
    }
}

}  // namespace tarvelin
