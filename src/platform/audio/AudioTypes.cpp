/*
 * Enters AudioSource in the given registry under the name "AudioSource".
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterAudioTypes(TypeRegistry& r) { r.Register<AudioSource>("AudioSource"); }

}  // namespace platform
