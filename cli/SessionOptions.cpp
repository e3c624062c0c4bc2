/*
 * Applies the --tracks and --catalogue options to a session; an option left out leaves its setting
 * unchanged.
 */
#include "cli/SessionOptions.h"

#include "conversion/ConversionError.h"
#include "conversion/Text.h"
#include "export/CatalogueFile.h"

namespace tarvelin::cli {

void ApplySessionOptions(ConversionSession& session, const ParsedArgs& parsed)
{
    if (const auto tracks = parsed.value("tracks")) {
        try {
            session.SetTracks(TrackChoice::Parse(fromUtf8(*tracks)));
        } catch (const ConversionError& error) {
            // An unreadable track list becomes a UsageError with the same message, so the tool
            // exits with code 2.
            throw UsageError(error.what());
        }
    }
    if (const auto catalogue = parsed.value("catalogue")) {
        session.SetCatalogue(LoadWorkCatalogue(*catalogue));
    }
}

}  // namespace tarvelin::cli
