// The actions that every graph can use. Only templates name them, so they need no header.

#include "engine/graph/state_graph.h"
#include "engine/render/renderer.h"
#include "engine/scene/method_call.h"

namespace engine {

/// Finishes after a while.
class WaitAction : public GraphAction {
    void OnEnter() override { _left = ValueOf(seconds); }

    void OnUpdate() override
    {
        _left -= realTime ? Time::RealDelta() : Time::Delta();
        if (_left <= 0)
            Finish();
    }

    GraphValue<float> seconds;
    bool realTime = false;
    float _left = 0;

    ENGINE_COMPONENT(WaitAction, GraphAction, seconds, realTime)
};
ENGINE_REGISTER(WaitAction)

class SetActiveAction : public GraphAction {
    void OnEnter() override
    {
        target->SetActive(ValueOf(to));
        Finish();
    }

    Ref<SceneObject> target;
    GraphValue<bool> to{true};

    ENGINE_COMPONENT(SetActiveAction, GraphAction, target, to)
};
ENGINE_REGISTER(SetActiveAction)

/// Sets a variable of the graph when its state is entered, or when it is left.
class SetVariableAction : public GraphAction {
    void OnEnter() override
    {
        if (!onExit)
            Graph().FindVariable(variable)->SetText(to);
        Finish();
    }
    void OnExit() override
    {
        if (onExit)
            Graph().FindVariable(variable)->SetText(to);
    }

    void CheckContent(ContentCheck&) const override
    {
        if (!Graph().FindVariable(variable))
            throw DataError("the graph has no variable " + variable);
    }

    std::string variable;
    std::string to;
    bool onExit = false;

    ENGINE_COMPONENT(SetVariableAction, GraphAction, variable, to, onExit)
};
ENGINE_REGISTER(SetVariableAction)

/// Calls methods of the components around the graph.
class CallAction : public GraphAction {
    void OnEnter() override
    {
        for (const MethodCall& each : call)
            each();
        Finish();
    }

    std::vector<MethodCall> call;

    ENGINE_COMPONENT(CallAction, GraphAction, call)
};
ENGINE_REGISTER(CallAction)

/// Calls a method of the components of any object.
class SendAction : public GraphAction {
    void OnEnter() override
    {
        target->Send(method, argument ? Any{*argument} : Any{});
        Finish();
    }

    Ref<SceneObject> target;
    std::string method;
    std::optional<std::string> argument;

    void CheckContent(ContentCheck&) const override
    {
        for (const Ref<Component>& component : target->GetComponents<Component>()) {
            if (component->Type().FindMethod(method))
                return;
        }
        throw DataError("no component of " + target->name + " has registered the method " + method);
    }

    ENGINE_COMPONENT(SendAction, GraphAction, target, method, argument)
};
ENGINE_REGISTER(SendAction)

/// Calls a method of the components of the object that a variable of the graph holds, when it holds one.
class SendToVariableAction : public GraphAction {
    void OnEnter() override
    {
        const Ref<SceneObject> target = Graph().Get<Ref<SceneObject>>(variable);
        if (target)
            target->Send(method, argument ? Any{*argument} : Any{});
        Finish();
    }

    void CheckContent(ContentCheck&) const override
    {
        if (!Graph().FindVariable(variable))
            throw DataError("the graph has no variable " + variable);
    }

    std::string variable;
    std::string method;
    std::optional<std::string> argument;

    ENGINE_COMPONENT(SendToVariableAction, GraphAction, variable, method, argument)
};
ENGINE_REGISTER(SendToVariableAction)

/// Gives a renderer the look that a material variable of the graph holds, when it holds one.
class SetMaterialAction : public GraphAction {
    void OnEnter() override
    {
        if (const auto& look = Graph().Get<std::optional<Material>>(material))
            target->GetComponent<Renderer>()->GetMaterial() = *look;
        Finish();
    }

    void CheckContent(ContentCheck&) const override
    {
        const Ref<GraphVariable> variable = Graph().FindVariable(material);
        if (!variable || !variable->Get().TryGet<std::optional<Material>>())
            throw DataError("the graph has no material variable " + material);
        if (!target->GetComponent<Renderer>())
            throw DataError(target->name + " has no renderer");
    }

    Ref<SceneObject> target;
    std::string material;

    ENGINE_COMPONENT(SetMaterialAction, GraphAction, target, material)
};
ENGINE_REGISTER(SetMaterialAction)

} // namespace engine
