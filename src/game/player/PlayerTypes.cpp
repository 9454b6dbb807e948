/*
 * Binds each player component class to the name string the type registry knows it by. The strings
 * leave out the Quillmoor namespace, and the header must be complete for each class because
 * Register is instantiated on the class itself.
 */
#include "game/player/PlayerTypes.h"

#include "game/player/HandsHolder.h"
#include "game/player/HandsSmooth.h"
#include "game/player/HeadBob.h"
#include "game/player/ItemChange.h"
#include "game/player/MovementEffects.h"
#include "game/player/PlayerController.h"
#include "game/player/TextWriter.h"
#include "game/player/Viewpoint.h"
#include "platform/core/TypeRegistry.h"

void RegisterPlayerTypes(platform::TypeRegistry& r) {
    r.Register<Quillmoor::PlayerController>("PlayerController");
    r.Register<Quillmoor::HandsSmooth>("HandsSmooth");
    r.Register<Quillmoor::MovementEffects>("MovementEffects");
    r.Register<Quillmoor::HandsHolder>("HandsHolder");
    r.Register<Quillmoor::HeadBob>("HeadBob");
    r.Register<Quillmoor::TextWriter>("TextWriter");
    r.Register<Quillmoor::ItemChange>("ItemChange");
    r.Register<Quillmoor::Viewpoint>("Viewpoint");
}
