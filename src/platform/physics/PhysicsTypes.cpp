/*
 * Enters each physics component in the caller's type registry under a string equal to its class
 * name, keeping no state of its own.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

void RegisterPhysicsTypes(TypeRegistry& r) {
    // Bases first: a type inherits only the fields its base registered already.
    r.Register<Collider>("Collider");
    r.Register<BoxCollider>("BoxCollider");
    r.Register<SphereCollider>("SphereCollider");
    r.Register<CapsuleCollider>("CapsuleCollider");
    r.Register<MeshCollider>("MeshCollider");
    // Also a Collider, as PhysicsSystem handles it through that base, so this line too must stay
    // below Collider's or the shared collider fields would be lacking.
    r.Register<CharacterController>("CharacterController");
    r.Register<Rigidbody>("Rigidbody");
}

}  // namespace platform
