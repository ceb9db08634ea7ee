// The camera's rotation in plain arithmetic, as glRotatef builds it.
#include "input/camera.h"

#include <cmath>

namespace {

constexpr double RADIANS_PER_DEGREE = M_PI / 180.0;

// Rx(pitch) * Ry(yaw) applied to v.
void rotate(float yaw, float pitch, const double v[3], double out[3]) {
    const double cy = std::cos(yaw * RADIANS_PER_DEGREE), sy = std::sin(yaw * RADIANS_PER_DEGREE);
    const double cp = std::cos(pitch * RADIANS_PER_DEGREE);
    const double sp = std::sin(pitch * RADIANS_PER_DEGREE);
    const double x = v[0] * cy + v[2] * sy;
    const double z = -v[0] * sy + v[2] * cy;
    out[0] = x;
    out[1] = v[1] * cp - z * sp;
    out[2] = v[1] * sp + z * cp;
}

// The inverse: Ry(-yaw) * Rx(-pitch) applied to v.
void rotateBack(float yaw, float pitch, const double v[3], double out[3]) {
    const double cy = std::cos(yaw * RADIANS_PER_DEGREE), sy = std::sin(yaw * RADIANS_PER_DEGREE);
    const double cp = std::cos(pitch * RADIANS_PER_DEGREE);
    const double sp = std::sin(pitch * RADIANS_PER_DEGREE);
    const double y = v[1] * cp + v[2] * sp;
    const double z = -v[1] * sp + v[2] * cp;
    out[0] = v[0] * cy - z * sy;
    out[1] = y;
    out[2] = v[0] * sy + z * cy;
}

// The position that puts target at eye, in eye coordinates, under the
// camera's rotation.
void placeTarget(Camera &camera, const ScenePoint &target, const double eye[3]) {
    double offset[3];
    rotateBack(camera.yaw, camera.pitch, eye, offset);
    camera.position[0] = static_cast<float>(offset[0] - target.x);
    camera.position[1] = static_cast<float>(offset[1] - target.y);
    camera.position[2] = static_cast<float>(offset[2] - target.z);
}

} // namespace

void eyeCoordinates(const Camera &camera, const ScenePoint &point, double eye[3]) {
    const double moved[3] = {static_cast<double>(point.x) + camera.position[0],
                             static_cast<double>(point.y) + camera.position[1],
                             static_cast<double>(point.z) + camera.position[2]};
    rotate(camera.yaw, camera.pitch, moved, eye);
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
