// zanto-portraits: photographs models for their icons. Usage: zanto-portraits <list.xml> <output folder>

#include "engine/assets/asset.h"
#include "engine/base/format.h"
#include "engine/device/application.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_backend.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

#include <cstdio>

using namespace engine;

namespace {

/// The attributes of a <Portrait>. What is inside it is the subject.
struct Portrait {
    std::string file;
    Vec2 size{256, 256};
    /// Which way the camera looks.
    Quat view;
    /// The point in the middle of the picture, and how many metres the picture is high; without them, all is shown.
    std::optional<Vec3> focus;
    float height = 0;
    /// Also writes a colourless copy, whose name ends in "_Gray".
    bool gray = false;
    /// The subject is a whole scene with its own camera and lights.
    bool scene = false;
    float seconds = 0;

    ENGINE_RECORD(Portrait, file, size, view, focus, height, gray, scene, seconds)
};

constexpr float kMargin = 1.06f;

/// The subject as the camera sees it from the origin.
Bounds MeasureSubject(const Camera& camera)
{
    std::vector<DrawItem> items;
    for (Renderer* renderer : Renderer::All()) {
        if (!renderer->IsSeeThrough())
            renderer->Submit(camera, items);
    }
    std::optional<Bounds> bounds;
    for (const DrawItem& item : items) {
        const Mat4 toView = camera.ViewMatrix() * item.toWorld;
        for (const MeshVertex& vertex : item.mesh->Vertices()) {
            const Vec3 point{toView * Vec4{vertex.position, 1}};
            bounds = bounds.value_or(Bounds{point, point});
            bounds->Include(point);
        }
    }
    return bounds.value_or(Bounds{});
}

void Aim(Camera& camera, const Portrait& portrait)
{
    SceneObject& eye = camera.GetObject();
    eye.SetRotation(portrait.view);
    const Bounds subject = MeasureSubject(camera);
    const float height =
        portrait.focus ? portrait.height : kMargin * std::max(subject.Size().y, subject.Size().x / camera.Aspect());
    const float distance = height / 2 / std::tan(glm::radians(camera.fieldOfView) / 2);
    eye.SetPosition(portrait.focus.value_or(portrait.view * subject.Center()) - eye.Forward() * distance);
    camera.nearClip = distance / 2;
    camera.farClip = distance * 2;
}

/// How much the background shows through follows from the difference between a black one and a white one.
Image CutOut(Application& application, Camera& camera)
{
    camera.background = Color::White();
    const Image onWhite = application.Capture();
    camera.background = Color::Black();
    Image image = application.Capture();
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        Pixel& pixel = image.pixels[i];
        const float cover = 255.0f - static_cast<float>(onWhite.pixels[i].b - pixel.b);
        pixel = ToPixel({Fraction(pixel.r, cover), Fraction(pixel.g, cover), Fraction(pixel.b, cover), cover / 255});
    }
    return image;
}

Image WithoutColour(Image image)
{
    for (Pixel& pixel : image.pixels)
        pixel.r = pixel.g = pixel.b = static_cast<uint8_t>((3 * pixel.r + 6 * pixel.g + pixel.b) / 12);
    return image;
}

void Save(const Image& image, const Path& file)
{
    std::filesystem::create_directories(file.parent_path());
    if (!image.SavePng(file))
        throw DataError{"Cannot write " + file.string()};
}

void Photograph(Application& application, const XmlElement& element, const Path& folder)
{
    const auto portrait = FromXml<Portrait>({.attributes = element.attributes, .source = element.source});
    Templates::Add({.kind = "Scene",
                    .attributes = {{"name", portrait.file}},
                    .children = element.children,
                    .source = element.source});
    Screen::Resize(RoundToInt(portrait.size.x), RoundToInt(portrait.size.y));
    if (!Scenes::Load(portrait.file))
        element.source.Fail("the subject cannot be built");
    // One frame strikes the pose; more let a scene's particles fill the air.
    for (int frame = 0; frame <= RoundToInt(portrait.seconds * static_cast<float>(Application::TargetFrameRate()));
         ++frame)
        application.Step();

    if (portrait.scene) {
        Save(application.Capture(), folder / (portrait.file + ".png"));
    } else {
        if (const Ref<SceneObject> shade = World::Find("Shade"))
            shade->SetActive(false); // The edge of the picture would cut it off.
        const Ref<Camera> camera = Templates::Instantiate("Studio")->GetComponent<Camera>();
        Aim(*camera, portrait);
        const Image image = CutOut(application, *camera);
        Save(image, folder / (portrait.file + ".png"));
        if (portrait.gray)
            Save(WithoutColour(image), folder / (portrait.file + "_Gray.png"));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("Usage: zanto-portraits <list.xml> <output folder>\n", stderr);
        return 2;
    }
    try {
        Assets::MountPacked();
        Application application;
        for (const XmlElement& element : XmlElement::Parse(Files::Read(argv[1]).value_or(""), argv[1]).children) {
            if (element.kind == "Portrait")
                Photograph(application, element, argv[2]);
            else
                Templates::Add(element);
        }
        World::Reset();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
}
