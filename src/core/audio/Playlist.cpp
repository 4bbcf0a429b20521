/*
 * Reads the playlists and their tuning from assets, and links each playlist to the mixer's player
 * of the same name. Finish checks the order of the playlists, because other code finds them by
 * using the type as an index.
 */
#include "core/audio/Playlist.h"

#include "engine/assets/Fields.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/synth/Song.h"

namespace halvorn {

MusicPlayer& Playlist::PlaylistController() const {
    return AudioMixer::Instance()->Music(Name());
}

void Playlist::Describe(Fields& fields) {
    FIELD(_type);
    FIELD(_stopWhenFadedOut);
    FIELD(_songs).NoGaps();
}

void PlaylistSettings::Describe(Fields& fields) {
    FIELD(_playlists).Required();
    FIELD(_fadeDuration).Min(0);
    FIELD(_fadeCombatDuration).Min(0);
    FIELD(_outOfCombatDuration).Min(0);
    // The song rotation takes a remainder by the size of each pool, so none of the three may be
    // empty.
    FIELD(_idleSongs).Required();
    FIELD(_combatSongs).Required();
    FIELD(_bossSongs).Required();
    FIELD(_idleVolume).Range(0, 1);
    FIELD(_combatVolume).Range(0, 1);
    FIELD(_bossVolume).Range(0, 1);
}

void PlaylistSettings::Finish(AssetProblems& problems) {
    for (const PlaylistType type : EnumValues<PlaylistType>())
        problems.Require(_playlists[ToIndex(type)].Type() == type, "playlists", "must be in the order of their types");
}

} // namespace halvorn
