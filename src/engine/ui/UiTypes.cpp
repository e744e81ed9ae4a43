/*
 * Joins the UI to the rest of the engine. registerUiTypes() gives the component types and their
 * fields the names templates use, readField() turns a template's bound call into a BoundCall, and
 * BoundCall::call() delivers it when the event is raised. installUiSystems() adds the event system
 * and has it draw in the renderer's screen pass. Reading a bound call looks its method up among
 * the registered types, so those that answer it must be registered first.
 */
#include "engine/ui/UiTypes.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/WidgetFields.h"

namespace engine::ui {

void BoundCall::call(const Value& eventValue) const {
    GameObject* t = target.get();
    // A call whose target is unset or gone is dropped without a warning.
    if (!t) return;
    // The flag decides, not the argument's value, so a bound false or 0 still replaces the event's
    // value.
    const Value& v = hasArg ? arg : eventValue;
    // Acts on the object itself and returns, so no component is sent this message.
    if (method == "setActive") {
        t->setActive(valueAs<bool>(v));
        return;
    }
    // The loop only decides whether to warn; the message is sent either way.
    bool answered = false;
    for (auto& c : t->components())
        if (c->answers(method)) answered = true;
    if (!answered) log::warn("{}: nothing answers '{}'", t->path(), method);
    t->sendMessage(method, v);
}

void readField(const nlohmann::json& v, BoundCall& out, FieldContext& ctx) {
    // The keys are tested before they are read, because indexing a const json object with a
    // missing key is undefined.
    if (!v.is_object() || !v.contains("target") || !v.contains("method") || !v["method"].is_string())
        ctx.fail("a bound call needs a target and a method");
    // A misspelt "args" would otherwise pass unnoticed, and the call would send the event's value
    // instead of the argument.
    for (auto& [key, value] : v.items())
        if (key != "target" && key != "method" && key != "arg") ctx.fail("unknown key '" + key + "' of a bound call");
    engine::readField(v["target"], out.target, ctx);
    out.method = v["method"].get<std::string>();
    // setActive is handled by BoundCall::call() itself, so no type has to declare it.
    if (out.method != "setActive" && !ComponentRegistry::global().declaresMethod(out.method))
        ctx.fail("the method '" + out.method + "' is answered by no registered type");
    out.hasArg = v.contains("arg");
    if (!out.hasArg) return;
    const auto& a = v["arg"];
    // Integers are tested first because is_number() is true for them too: 3 is stored as an
    // int32_t, 3.0 as a float.
    if (a.is_number_integer()) {
        int32_t i = 0;
        engine::readField(a, i, ctx);
        out.arg = i;
    } else if (a.is_number()) {
        float f = 0;
        engine::readField(a, f, ctx);
        out.arg = f;
    } else if (a.is_boolean())
        out.arg = a.get<bool>();
    else if (a.is_string()) out.arg = a.get<std::string>();
    else if (a.is_object() && a.contains("ref")) {
        Ref<GameObject> o;
        engine::readField(a, o, ctx);
        out.arg = o;
    } else {
        ctx.fail("an argument is a number, a text, true/false or {\"ref\": path}");
    }
}

void registerUiTypes() {
    // RectTransform is not added to the registry below; templates are given its reader here
    // instead.
    Template::setRectReader(&RectTransform::fromTemplate);
    auto& reg = ComponentRegistry::global();
    // The quoted names are the keys used in templates, so changing one breaks the templates that
    // use it. Events are registered without the m_ of their members, as in "onValueChanged".
    reg.add<Canvas>("Canvas")
        .field("m_sortingOrder", &Canvas::m_sortingOrder)
        .field("m_referenceResolution", &Canvas::m_referenceResolution)
        .field("m_matchWidthOrHeight", &Canvas::m_matchWidthOrHeight);
    addGraphic<Graphic>(reg, "Graphic");
    addImage<Image>(reg, "Image");
    addText<Text>(reg, "Text");
    reg.add<RectMask>("RectMask");
    reg.add<ContentSizeFitter>("ContentSizeFitter")
        .field("m_horizontalFit", &ContentSizeFitter::m_horizontalFit)
        .field("m_verticalFit", &ContentSizeFitter::m_verticalFit);
    reg.add<VerticalLayoutGroup>("VerticalLayoutGroup")
        .field("m_spacing", &VerticalLayoutGroup::m_spacing)
        .field("m_paddingTop", &VerticalLayoutGroup::m_paddingTop)
        .field("m_paddingBottom", &VerticalLayoutGroup::m_paddingBottom);
    addButton<Button>(reg, "Button");
    // The helper returns the type's entry, so the control's own fields are chained onto it.
    addSelectable<Toggle>(reg, "Toggle")
        .field("m_isOn", &Toggle::m_isOn)
        .field("m_graphic", &Toggle::m_graphic)
        .field("onValueChanged", &Toggle::m_onValueChanged);
    addSelectable<Slider>(reg, "Slider")
        .field("m_minValue", &Slider::m_minValue)
        .field("m_maxValue", &Slider::m_maxValue)
        .field("m_wholeNumbers", &Slider::m_wholeNumbers)
        .field("m_value", &Slider::m_value)
        .field("m_direction", &Slider::m_direction)
        .field("m_fillRect", &Slider::m_fillRect)
        .field("m_handleRect", &Slider::m_handleRect)
        .field("onValueChanged", &Slider::m_onValueChanged);
    addSelectable<InputField>(reg, "InputField")
        .field("m_text", &InputField::m_text)
        .field("m_textComponent", &InputField::m_textComponent)
        .field("m_placeholder", &InputField::m_placeholder)
        .field("m_characterLimit", &InputField::m_characterLimit)
        .field("onValueChanged", &InputField::m_onValueChanged)
        .field("onEndEdit", &InputField::m_onEndEdit);
    addSelectable<Dropdown>(reg, "Dropdown")
        .field("m_options", &Dropdown::m_options)
        .field("m_value", &Dropdown::m_value)
        .field("m_captionText", &Dropdown::m_captionText)
        .field("onValueChanged", &Dropdown::m_onValueChanged);
    addScrollRect<ScrollRect>(reg, "ScrollRect");
    reg.add<VirtualJoystick>("VirtualJoystick")
        .field("m_radius", &VirtualJoystick::m_radius)
        .field("m_thumb", &VirtualJoystick::m_thumb)
        .field("m_cancelArea", &VirtualJoystick::m_cancelArea)
        .field("m_endMoveAtCentre", &VirtualJoystick::m_endMoveAtCentre)
        .field("m_keyboardStandIn", &VirtualJoystick::m_keyboardStandIn)
        .field("onMoveStart", &VirtualJoystick::m_onMoveStart)
        .field("onMove", &VirtualJoystick::m_onMove)
        .field("onMoveEnd", &VirtualJoystick::m_onMoveEnd)
        .field("onCancel", &VirtualJoystick::m_onCancel);
}

void installUiSystems(Engine& engine) {
    // The engine takes ownership of the event system; the pointer kept here is captured by the
    // screen pass below, so the system must live as long as that pass can run.
    EventSystem* es = engine.addSystem(std::make_unique<EventSystem>(engine));
    // The renderer must already be in the engine at this point: without one no screen pass is set,
    // though the event system is still added.
    if (Renderer* r = engine.system<Renderer>()) r->setScreenPass([es](Painter& p) { es->draw(p); });
}

}  // namespace engine::ui
