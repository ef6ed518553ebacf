#include "engine/physics/character_joint.h"

#include "engine/physics/bullet_world.h"

namespace engine {

using detail::BulletWorld;

ENGINE_REGISTER(CharacterJoint)

void CharacterJoint::Connect(const Ref<RigidBody>& body)
{
    connectedBody = body;
    if (_proxy) {
        BulletWorld::Get().SyncForQuery(); // the pose is taken from where the bodies stand now
        _proxy->Join();
    }
}

void CharacterJoint::OnActivate()
{
    BulletWorld::Get().Add(*this);
}

void CharacterJoint::OnDeactivate()
{
    if (BulletWorld* world = BulletWorld::IfAny())
        world->Remove(*this);
}

} // namespace engine
