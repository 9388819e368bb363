/*
 * Implements Playerclass construction. The constructor stores the ID and, when a directory is
 * given and knows that ID, copies the three names from it; otherwise the names stay empty.
 */
#include "rules/playerclass.h"

#include "rules/playerdirectory.h"

namespace ochebox {

Playerclass::Playerclass(std::string sID, const PlayerDirectory* directory)
    : FID(std::move(sID))
{
    // A null directory is allowed and skips the lookup.
    if (directory) {
        if (auto names = directory->FindPlayerNames(FID)) {
            FVorName = names->VorName;
            FNickname = names->NickName;
            FNachName = names->NachName;
        }
    }
}

Playerclass::~Playerclass() = default;

} // namespace ochebox
