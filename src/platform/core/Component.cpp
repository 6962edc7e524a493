/*
 * Forwards transform, tag and name to the owning game object; without one, transform is null, the
 * tag reads "Untagged", CompareTag is false even for "Untagged", and renaming does nothing.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return _gameObject ? _gameObject->tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const { return _gameObject && _gameObject->CompareTag(tag); }

void Component::SetName(std::string name) {
    if (_gameObject) _gameObject->SetName(std::move(name));
}

}  // namespace engine
