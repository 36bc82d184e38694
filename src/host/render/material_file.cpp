/*
 * Builds a material from a parsed data record and returns an empty string, or a message saying
 * what did not fit. The shader is taken first because the constructor needs it; the other keys are
 * then applied in the record's own order. Reading stops at the first error, and the message gains
 * the name of each enclosing key on its way up.
 */
#include "host/render/material_file.h"

#include "host/scene/plain_values.h"

namespace sf::host {

namespace {

std::string readColor(const DataValue& v, Color& out) {
    // Material files hold plain values only; nothing in them refers to scene objects.
    PlainValues none;
    return FieldCodec<Color>::read(v, out, none);
}

std::string readFloats(const DataValue& v, Material& out) {
    if (!v.isRecord())
        return expected("a record of property names and numbers", v);
    for (auto& [name, value] : v.asRecord()) {
        PlainValues none;
        float f = 0;
        if (auto err = FieldCodec<float>::read(value, f, none); !err.empty())
            return name + ": " + err;
        // Set as soon as it is read, so the floats before a bad entry are already in the material
        // when the error comes back.
        out.setFloat(name, f);
    }
    return {};
}

std::string readColors(const DataValue& v, Material& out) {
    if (!v.isRecord())
        return expected("a record of property names and colours", v);
    for (auto& [name, value] : v.asRecord()) {
        Color c;
        if (auto err = readColor(value, c); !err.empty())
            return name + ": " + err;
        out.setColor(name, c);
    }
    return {};
}

std::string readKeywords(const DataValue& v, Material& out) {
    if (!v.isList())
        return expected("a list of keywords", v);
    for (auto& k : v.asList()) {
        // An empty string is refused just like a value that is not a string.
        if (!k.isString() || k.asString().empty())
            return expected("a keyword", k);
        // A keyword listed twice ends up in the material once, since enabling one that is already
        // on does nothing.
        out.enableKeyword(k.asString());
    }
    return {};
}

}  // namespace

std::string readMaterial(const DataValue& v, const std::string& name,
                         std::shared_ptr<Material>& material) {
    if (!v.isRecord())
        return expected("a material record", v);
    ShaderRef shaderRef;
    if (const DataValue* shader = v.find("shader")) {
        if (!shader->isString())
            return "shader: " + expected("a shader name", *shader);
        shaderRef.name = shader->asString();
    }
    // Up to here the caller's pointer is untouched. An error further down leaves it on a partly
    // filled material, so success shows only in the returned text.
    material = std::make_shared<Material>(name, shaderRef);
    Material& out = *material;
    for (auto& [key, value] : v.asRecord()) {
        std::string err;
        if (key == "shader") {
            // Already read above; without this branch it would fall through to the unknown key
            // error.
            continue;
        } else if (key == "color") {
            Color c;
            err = readColor(value, c);
            if (err.empty())
                out.setColor(c);
        } else if (key == "texture") {
            if (value.isString())
                out.setTexture(value.asString());
            else
                err = expected("a texture name", value);
        } else if (key == "floats") {
            err = readFloats(value, out);
        } else if (key == "colors") {
            err = readColors(value, out);
        } else if (key == "keywords") {
            err = readKeywords(value, out);
        } else {
            err = "unknown key (expected shader, color, texture, floats, colors, keywords)";
        }
        // A bad number under "floats" comes back as "floats: _Glossiness: " and then the reason,
        // the inner name having been added by readFloats.
        if (!err.empty())
            return key + ": " + err;
    }
    return {};
}

}  // namespace sf::host
