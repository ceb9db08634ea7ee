// The camera's rotation in plain arithmetic, as glRotatef builds it.
#include "input/camera.h"

#include <cmath>

namespace {

constexpr double RADIANS_PER_DEGREE = M_PI / 180.0;

// The cosines and sines of a camera's yaw and pitch.
struct Turn {
    double cosYaw, sinYaw, cosPitch, sinPitch;
};

Turn turnOf(float yaw, float pitch) {
    return {std::cos(yaw * RADIANS_PER_DEGREE), std::sin(yaw * RADIANS_PER_DEGREE),
            std::cos(pitch * RADIANS_PER_DEGREE), std::sin(pitch * RADIANS_PER_DEGREE)};
}

// Rx(pitch) * Ry(yaw) applied to v.
void rotate(const Turn &turn, const double v[3], double out[3]) {
    const double z = -v[0] * turn.sinYaw + v[2] * turn.cosYaw;
    out[0] = v[0] * turn.cosYaw + v[2] * turn.sinYaw;
    out[1] = v[1] * turn.cosPitch - z * turn.sinPitch;
    out[2] = v[1] * turn.sinPitch + z * turn.cosPitch;
}

// The inverse: Ry(-yaw) * Rx(-pitch) applied to v.
void rotateBack(const Turn &turn, const double v[3], double out[3]) {
    const double z = -v[1] * turn.sinPitch + v[2] * turn.cosPitch;
    out[0] = v[0] * turn.cosYaw - z * turn.sinYaw;
    out[1] = v[1] * turn.cosPitch + v[2] * turn.sinPitch;
    out[2] = v[0] * turn.sinYaw + z * turn.cosYaw;
}

// The position that puts target at eye, in eye coordinates, under the
// camera's rotation.
void placeTarget(Camera &camera, const ScenePoint &target, const double eye[3]) {
    double offset[3];
    rotateBack(turnOf(camera.yaw, camera.pitch), eye, offset);
    camera.position[0] = static_cast<float>(offset[0] - target.x);
    camera.position[1] = static_cast<float>(offset[1] - target.y);
    camera.position[2] = static_cast<float>(offset[2] - target.z);
}

} // namespace

void eyeCoordinates(const Camera &camera, const ScenePoint &point, double eye[3]) {
    const double moved[3] = {static_cast<double>(point.x) + camera.position[0],
                             static_cast<double>(point.y) + camera.position[1],
                             static_cast<double>(point.z) + camera.position[2]};
    rotate(turnOf(camera.yaw, camera.pitch), moved, eye);
}

Camera cameraLookingAt(const ScenePoint &target, float yaw, float pitch, float distance) {
    Camera camera;
    camera.yaw = yaw;
    camera.pitch = pitch;
    const double ahead[3] = {0.0, 0.0, -static_cast<double>(distance)};
    placeTarget(camera, target, ahead);
    return camera;
}

void orbitCamera(Camera &camera, const ScenePoint &centre, float yawStep, float pitchStep) {
    double eye[3];
    eyeCoordinates(camera, centre, eye);
    camera.yaw += yawStep;
    camera.pitch += pitchStep;
    placeTarget(camera, centre, eye);
}
