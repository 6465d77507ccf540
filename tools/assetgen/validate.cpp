/*
 * Checks a filled registry and reports its problems as text instead of stopping at the first one.
 * Pictures, particle descriptions and sounds are checked in turn, and each entry also records its
 * name in a shared map of owners. Particle checks need the complete set of picture files, so that
 * set is built before them. The map is read last, when all names are in it, to report duplicates.
 * An empty result means no check failed.
 */
#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "output.h"

namespace assetgen {

// Only s is lowered, so the suffix has to be lower case already: "Shop.PNG" ends with ".png", but
// a suffix of ".PNG" would match nothing.
bool endsWithNoCase(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char a = s[s.size() - suffix.size() + i], b = suffix[i];
        // The cast matters because std::tolower is undefined for negative values, which a plain
        // char can hold for non-ASCII bytes.
        if (std::tolower(static_cast<unsigned char>(a)) != b) return false;
    }
    return true;
}

namespace {

std::string placementText(Placement p) {
    switch (p) {
        case Placement::File:
            return "file";
        case Placement::Frame:
            return "frame";
        case Placement::FileAndFrame:
            return "file+frame";
    }
    // Reached only if the value is none of the enumerators.
    return "?";
}

}  // namespace

std::vector<std::string> validateRegistry(const Registry& reg) {
    std::vector<std::string> errors;
    std::map<std::string, std::vector<std::string>> owners;  // name -> what registered it
    // The names of the sheets and the manifest are claimed first, so an asset registered as
    // "listTexture1.png" shows up as a duplicate.
    for (int s = 0; s < 2; ++s) {
        owners[std::string(kSheetNames[s]) + ".png"].push_back("sprite sheet");
        owners[std::string(kSheetNames[s]) + ".plist"].push_back("sprite sheet");
    }
    owners["manifest.txt"].push_back("manifest");
    // A name has to be a single path component, so that joined to its folder it cannot point into
    // another directory.
    auto badName = [](const std::string& n) {
        return n.empty() || n.find('/') != std::string::npos || n.find('\\') != std::string::npos ||
               n == "." || n == "..";
    };
    for (const Picture& p : reg.pictures) {
        // The name is recorded before it is checked, so a malformed name still takes part in the
        // duplicate search.
        owners[p.name].push_back("picture (" + placementText(p.placement) + ")");
        if (badName(p.name)) errors.push_back("picture '" + p.name + "': not a bare file name");
        if (!endsWithNoCase(p.name, ".png"))
            errors.push_back("picture '" + p.name + "': name must end in .png");
        // The folder is unused for pictures that are only packed as frames, so it is not checked
        // for them.
        if (hasFile(p.placement) && !isAssetFolder(p.folder))
            errors.push_back("picture '" + p.name + "': folder '" + p.folder +
                             "' is not one of the asset folders");
        if (p.width <= 0 || p.height <= 0 || p.width > 8192 || p.height > 8192)
            errors.push_back("picture '" + p.name + "': bad size " + std::to_string(p.width) + "x" +
                             std::to_string(p.height));
        // This limit applies to the full canvas, before trimming. A 5000 pixel wide picture passes
        // the general limit of 8192 but is refused here if it is to be packed.
        if (hasFrame(p.placement) && (p.width > kSheetMax || p.height > kSheetMax))
            errors.push_back("picture '" + p.name + "': too large for a sprite sheet");
        if (!p.draw) errors.push_back("picture '" + p.name + "': no draw function");
    }
    // Pictures that exist only as sheet frames are left out, so a particle texture naming one of
    // them is reported.
    std::set<std::string> filePictures;
    for (const Picture& p : reg.pictures)
        if (hasFile(p.placement)) filePictures.insert(p.name);
    for (const ParticleDesc& d : reg.particles) {
        owners[d.name].push_back("particle description");
        if (badName(d.name) || !endsWithNoCase(d.name, ".plist"))
            errors.push_back("particle '" + d.name + "': name must be a bare .plist file name");
        if (!isAssetFolder(d.folder))
            errors.push_back("particle '" + d.name + "': folder '" + d.folder +
                             "' is not one of the asset folders");
        if (!filePictures.count(d.texture))
            errors.push_back("particle '" + d.name + "': texture '" + d.texture +
                             "' is not registered as a picture file");
        // Zero is accepted; only negative counts are errors.
        if (d.maxParticles < 0)
            errors.push_back("particle '" + d.name + "': negative maxParticles");
    }
    for (const Sound& s : reg.sounds) {
        owners[s.name].push_back("sound");
        if (badName(s.name) || !(endsWithNoCase(s.name, ".mp3") || endsWithNoCase(s.name, ".wav")))
            errors.push_back("sound '" + s.name + "': name must be a bare .mp3 or .wav file name");
        if (!isAssetFolder(s.folder))
            errors.push_back("sound '" + s.name + "': folder '" + s.folder +
                             "' is not one of the asset folders");
        if (!s.synth) errors.push_back("sound '" + s.name + "': no synth function");
        // These are the sample rates that MPEG audio layer III defines, including its low-rate
        // extensions. WAV sounds are held to the same list.
        static const int rates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
        if (std::find(std::begin(rates), std::end(rates), s.sampleRate) == std::end(rates))
            errors.push_back("sound '" + s.name + "': unsupported sample rate " +
                             std::to_string(s.sampleRate));
    }
    // Folders play no part here: the same name in two folders is still a duplicate. One picture
    // needed both as file and frame must be a single FileAndFrame entry, since two entries would
    // be reported as "picture (file), picture (frame)". The map is sorted, so messages come out in
    // name order.
    for (const auto& [name, who] : owners) {
        if (who.size() < 2) continue;
        std::string list;
        for (const auto& w : who) list += (list.empty() ? "" : ", ") + w;
        errors.push_back("duplicate asset name '" + name + "': " + list);
    }
    return errors;
}

}  // namespace assetgen
