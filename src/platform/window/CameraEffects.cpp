/*
 * Redraws the scene picture through a glitch shader into a second frame buffer, driven by the
 * effect components on the main camera's object. Apply decides on each call whether the pass is
 * needed: with no camera or no enabled effect it hands the scene back and changes no GL state.
 * Otherwise it leaves its own target bound, with depth test and blending off, and the caller must
 * go on with the returned target.
 */
#include "platform/window/CameraEffects.h"

#include <epoxy/gl.h>

#include "platform/core/GameObject.h"
#include "platform/effects/AnalogGlitch.h"
#include "platform/effects/DigitalGlitch.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiGeometry.h"
#include "platform/window/GlProgram.h"

namespace platform {

namespace {

// One triangle covering the screen, made from the vertex index alone.
const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Zero analog values leave the picture unmoved: the threshold is then 1, which abs(j) does not
// exceed. With jitter 0.5 the threshold is 0.4, so about 60% of the 480 bands shift, by at most
// 0.002 + 0.125 * 0.05 = 0.00825 of the width. A block hit by the digital effect samples the scene
// again from the unshifted uv, so the analog glitch is lost there.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform float uTime;
uniform vec4 uAnalog;   // scan-line jitter, vertical jump, horizontal shake, colour drift; 0 when off
uniform float uDigital; // intensity; 0 when off
out vec4 fragColor;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
    vec2 uv = vUv;
    float threshold = clamp(1.0 - uAnalog.x * 1.2, 0.0, 1.0);
    float j = Hash(vec2(floor(uv.y * 480.0), floor(uTime * 60.0))) * 2.0 - 1.0;
    float jitter = abs(j) > threshold ? j * (0.002 + pow(uAnalog.x, 3.0) * 0.05) : 0.0;
    float jump = fract(uTime * 11.3) * uAnalog.y;
    float shake = (Hash(vec2(floor(uTime * 60.0), 2.0)) - 0.5) * uAnalog.z * 0.2;
    float drift = sin(uTime * 606.11) * uAnalog.w * 0.04;
    vec2 p = vec2(uv.x + jitter + shake, fract(uv.y + jump));
    vec4 a = texture(uScene, p);
    vec3 colour = vec3(a.r, texture(uScene, vec2(p.x + drift, p.y)).g, a.b);
    if (uDigital > 0.0) {
        vec2 block = floor(uv * vec2(16.0, 9.0));
        float t = floor(uTime * 12.0);
        if (Hash(block + t) < uDigital * 0.5) {
            vec2 shift = (vec2(Hash(block + t + 1.0), Hash(block + t + 2.0)) - 0.5) * 0.2;
            colour = texture(uScene, fract(uv + shift)).rgb;
            if (Hash(block + t + 3.0) < uDigital * 0.3) colour = 1.0 - colour;
        }
    }
    fragColor = vec4(colour, 1.0);
}
)";

// Gives null both for a missing component and for one that is not visible, so callers test one
// thing.
template <class T>
const T* EnabledOn(const GameObject& object) {
    const T* c = object.GetComponent<T>();
    return c != nullptr && UiGeometry::Visible(*c) ? c : nullptr;
}

}  // namespace

CameraEffects::CameraEffects() : program_(std::make_unique<GlProgram>(kVertex, kFragment, "camera effects")) {
    glGenVertexArrays(1, &vao_);
}

CameraEffects::~CameraEffects() { glDeleteVertexArrays(1, &vao_); }

FrameTarget& CameraEffects::Apply(FrameTarget& scene, float seconds) {
    const Camera* camera = Camera::main();
    if (camera == nullptr) return scene;
    const AnalogGlitch* analog = EnabledOn<AnalogGlitch>(camera->gameObject());
    const DigitalGlitch* digital = EnabledOn<DigitalGlitch>(camera->gameObject());
    if (analog == nullptr && digital == nullptr) return scene;
    output_.Bind(scene.width(), scene.height());
    program_->Use();
    glUniform1i(program_->Uniform("uScene"), 0);
    glUniform1f(program_->Uniform("uTime"), seconds);
    // Uniforms keep their values between frames, so an effect that is off must be written as zero
    // or its last setting would go on.
    if (analog != nullptr)
        glUniform4f(program_->Uniform("uAnalog"), analog->scanLineJitter, analog->verticalJump, analog->horizontalShake,
                    analog->colorDrift);
    else
        glUniform4f(program_->Uniform("uAnalog"), 0, 0, 0, 0);
    glUniform1f(program_->Uniform("uDigital"), digital != nullptr ? digital->intensity : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    // Bound after output_.Bind, which may bind its own texture while reallocating; sampling the
    // texture being drawn into would be undefined.
    glBindTexture(GL_TEXTURE_2D, scene.colourTexture());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    return output_;
}

}  // namespace platform
