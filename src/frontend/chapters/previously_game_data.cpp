/*
 * Binds four named data fields to the members that the getters return by const reference.
 */
#include "frontend/chapters/previously_game_data.h"

#include "engine/render/sprite.h"

void PreviouslyGameData::Describe(engine::Fields& fields) {
    fields("AndroidGameStoreID", _androidGameStoreID);
    fields("IosGameStoreID", _iosGameStoreID);
    fields("DisplayDescription", _displayDescription);
    fields("Icon", _icon);
}
