#pragma once
// Position, rotation and scale of an object, local to its parent, with world-space views. The world
// pose and matrix are kept from the last time they were asked for and made again only after this
// transform or one above it moved, so still objects cost nothing frame after frame.

#include <cstdint>

#include <glm/mat4x4.hpp>

#include "platform/core/math.h"

namespace core {

class GameObject;

enum class Space { Self, World };

// Told when the world pose of a transform it watches is forgotten, as it or one above it moves or it is
// put under another parent: a follower that keeps its own copy of a pose learns of hand-made moves
// without polling version(). A pose is forgotten once until it is read again (position, rotation,
// scale or matrix), so a watcher that wants to hear of the next move reads the pose when told.
class TransformWatcher {
public:
    virtual void transform_moved() = 0;

protected:
    TransformWatcher() = default;
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* next_ = nullptr;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return *owner_; }
    inline Transform* parent() const;  // in game_object.h

    Vector3 local_position() const { return local_position_; }
    Quaternion local_rotation() const { return local_rotation_; }
    Vector3 local_scale() const { return local_scale_; }
    Vector3 local_euler_angles() const { return local_rotation_.euler_angles(); }
    void set_local_position(Vector3 p);
    void set_local_rotation(Quaternion q);
    void set_local_scale(Vector3 s);
    void set_local_euler_angles(Vector3 degrees) { set_local_rotation(Quaternion::euler(degrees)); }

    Vector3 position() const { return world().position; }
    Quaternion rotation() const { return world().rotation; }
    Vector3 euler_angles() const { return rotation().euler_angles(); }
    Vector3 lossy_scale() const { return world().scale; }
    void set_position(Vector3 p);
    void set_rotation(Quaternion q);
    void set_euler_angles(Vector3 degrees) { set_rotation(Quaternion::euler(degrees)); }
    void set_position_and_rotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    void translate(Vector3 offset, Space space = Space::Self);
    // Turns by Euler degrees about the object's own axes or the world's.
    void rotate(Vector3 degrees, Space space = Space::Self);
    void rotate(Vector3 axis, float degrees, Space space = Space::Self);
    // Turns position and rotation about a world point and world axis.
    void rotate_around(Vector3 point, Vector3 axis, float degrees);
    void look_at(Vector3 target, Vector3 up = Vector3::up());

    Vector3 transform_point(Vector3 local) const;
    Vector3 inverse_transform_point(Vector3 world) const;
    Vector3 transform_direction(Vector3 local) const { return rotation() * local; }
    Vector3 inverse_transform_direction(Vector3 world) const { return rotation().inverse() * world; }

    // Local space to world space: the parent's matrix times translate x rotate x scale.
    glm::mat4 local_matrix() const;
    const glm::mat4& local_to_world() const;

    // Grows whenever this transform or one above it moves; lets followers notice a hand-made move.
    inline std::uint64_t version() const;  // in game_object.h

    // The watcher is told of moves until unwatch, which it must call before it goes.
    void watch(TransformWatcher& watcher);
    void unwatch(TransformWatcher& watcher);

private:
    friend class GameObject;
    friend class Engine;
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    void touched() {
        ++own_version_;
        if (world_known()) forget_world();
    }
    bool world_known() const { return pose_known_ || matrix_known_; }
    // This one and everything below it must make their world views again, and their watchers are told.
    // Below a transform whose views are forgotten, every view is forgotten too (and its watchers were
    // told then), so the walk stops there.
    void forget_world();
    // Asked for many times a frame, mostly of poses already known: the check is inlined, the sum is not.
    const Pose& world() const {
        if (!pose_known_) make_world();
        return world_;
    }
    void make_world() const;
    // Whether the world pose (known) is, bit for bit, no move at all; worked out when first asked.
    bool still() const;

    GameObject* owner_;
    Vector3 local_position_;
    Quaternion local_rotation_;
    Vector3 local_scale_ = Vector3::one();
    std::uint64_t own_version_ = 0;
    TransformWatcher* watchers_ = nullptr;
    mutable Pose world_;
    mutable glm::mat4 matrix_{1.0f};
    mutable bool pose_known_ = false;
    mutable bool matrix_known_ = false;
    enum class Still : std::uint8_t { Unknown, Yes, No };
    mutable Still still_ = Still::Unknown;
};

}  // namespace core
