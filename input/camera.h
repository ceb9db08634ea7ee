// The camera: its fields, and the rotation they make, computed without GL:
// where the camera puts a scene point, a camera that looks at a point, and
// an orbit about a point.
#pragma once

// Camera matrix = Rx(pitch) * Ry(yaw) * T(position): a scene point p is seen
// at Rx(Ry(p + position)), rotations as glRotatef builds them.
struct Camera {
    float position[3] = {0.0f, 0.0f, -8.0f};
    float yaw = 0.0f;   // degrees
    float pitch = 0.0f; // degrees
};

// A point of the scene.
struct ScenePoint {
    float x, y, z;
};

// Where the camera puts a scene point, in eye coordinates (the eye at the
// origin, looking down -z).
void eyeCoordinates(const Camera &camera, const ScenePoint &point, double eye[3]);

// The camera turned by yaw and pitch (degrees) that sees target straight
// ahead, distance units in front of the eye.
Camera cameraLookingAt(const ScenePoint &target, float yaw, float pitch, float distance);

// Turns the camera by yawStep and pitchStep (degrees) about centre instead of
// the eye: centre keeps its place in eye coordinates, so it stays on the
// same pixel at the same distance, and the scene turns around it.
void orbitCamera(Camera &camera, const ScenePoint &centre, float yawStep, float pitchStep);
