// zanto-bake-track: bakes the tracks of a templates file and writes them back. Usage: zanto-bake-track <tracks.xml>
//
// Every <Template> of the file whose root carries a CarPath is one track: its way points are laid out by hand, and the
// bake samples the loop into the detail points that battles read. The file is written anew with the way points as
// the bake oriented them and the detail points it made.

#include "battle/ai/track/car_path.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/xml.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

#include <cstdio>
#include <sstream>

using namespace engine;

namespace {

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.5g", std::abs(value) < 1e-5f ? 0.0f : value);
    return text;
}

std::string Vector(Vec3 value)
{
    return Number(value.x) + " " + Number(value.y) + " " + Number(value.z);
}

std::string Numbers(const std::vector<float>& values)
{
    std::string text;
    for (const float value : values)
        text += (text.empty() ? "" : " ") + Number(value);
    return text;
}

std::string Section(const WayPoint& section)
{
    return Format(R"(<Item left="{0}" center="{1}" right="{2}"/>)", Vector(section.left), Vector(section.center),
                  Vector(section.right));
}

/// The track as the bake left it, in the language of the templates.
std::string Write(const XmlElement& fragment, CarPath& path)
{
    std::ostringstream out;
    const SceneObject& root = path.GetObject();
    out << Format("  <Template name=\"{0}\">\n", fragment.Required("name"));
    out << Format("    <Object name=\"{0}\" with=\"CarPath\" secondsForFullLoop=\"{1}\" DIVISION_COUNT=\"{2}\">\n",
                  root.name, Number(path.secondsForFullLoop), path.DIVISION_COUNT);
    for (const Ref<ZantoCarWaypoint>& waypoint : path.waypoints) {
        const SceneObject& object = waypoint->GetObject();
        out << Format("      <Object name=\"{0}\" position=\"{1}\" rotation=\"{2}\" with=\"ZantoCarWaypoint\" "
                      "width=\"{3}\" center=\"{4}\">\n",
                      object.name, Vector(object.LocalPosition()), Vector(ToEuler(object.LocalRotation())),
                      Number(waypoint->width), Vector(waypoint->center));
        out << "        <Set field=\"wayPointPath\">";
        for (const WayPoint& section : waypoint->wayPointPath)
            out << Section(section);
        out << "</Set>\n      </Object>\n";
    }
    out << "      <Set field=\"detail_PathInfo\">\n";
    for (const DetailPathInfo& detail : path.detail_PathInfo) {
        out << Format(R"(        <Item length="{0}" accLength="{1}" angle="{2}" sectionSpeed="{3}" driftAngle="{4}">)",
                      Number(detail.length), Number(detail.accLength), Numbers(detail.angle),
                      Numbers(detail.sectionSpeed), Numbers(detail.driftAngle));
        out << "<Set field=\"path\">";
        for (const WayPoint& section : detail.path)
            out << Section(section);
        out << "</Set></Item>\n";
    }
    out << "      </Set>\n    </Object>\n  </Template>\n";
    return out.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: zanto-bake-track <tracks.xml>\n");
        return 2;
    }
    const Path file = argv[1];
    const std::optional<std::string> text = Files::Read(file);
    if (!text) {
        std::fprintf(stderr, "Cannot read %s\n", file.c_str());
        return 1;
    }
    try {
        const XmlElement document = XmlElement::Parse(*text, file.string());
        Templates::Add(document);
        std::string written =
            "<!-- Made by zanto-bake-track from the way points below; edit them and run it again. -->\n"
            "<Templates>\n";
        for (const XmlElement& child : document.children) {
            const Ref<SceneObject> track =
                child.kind == "Template" ? Templates::Instantiate(child.Required("name")) : nullptr;
            const Ref<CarPath> path = track ? track->GetComponent<CarPath>() : nullptr;
            if (!path)
                child.source.Fail("A tracks file holds templates of one track each");
            // The editor keeps each way point's centre where the way point stands.
            for (const Ref<ZantoCarWaypoint>& waypoint : track->GetComponentsInChildren<ZantoCarWaypoint>()) {
                waypoint->center = waypoint->GetObject().Position();
                waypoint->wayPointPath.clear();
            }
            path->LoadPath(nullptr, 0, true);
            std::printf("%s: %zu way points, %zu detail points, %.1f long\n", track->name.c_str(),
                        path->waypoints.size(), path->detail_PathInfo.size(), path->totalLength);
            written += Write(child, *path);
        }
        written += "</Templates>\n";
        Files::Write(file, written);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    World::Reset();
    return 0;
}
