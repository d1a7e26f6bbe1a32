/*
 * Swaps scene objects for instances of a model; the list form calls the single form for each
 * entry.
 */
#include "kit/utils/replace_by.h"

namespace kit::ReplaceBy {

engine::GameObject* ReplaceByUtility::ReplaceBy(engine::GameObject* oldObject,
                                                const engine::GameObject* model, bool scaleOverride) {
    if (!oldObject || !model) return nullptr;
    engine::GameObject* copy = engine::Instantiate(model);
    engine::Transform* from = oldObject->transform();
    engine::Transform* to = copy->transform();
    copy->SetName(oldObject->name());
    copy->SetActive(oldObject->activeSelf());
    // The parent is set before the sibling index, which counts among that parent's children.
    to->SetParent(from->parent(), false);
    to->SetSiblingIndex(from->GetSiblingIndex());
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(scaleOverride ? model->transform()->localScale() : from->localScale());
    // Destroyed last, because the name, state and transform above are read from it.
    engine::DestroyImmediate(oldObject);
    return copy;
}

void ReplaceByUtility::ReplaceBy(const std::vector<engine::GameObject*>& objects,
                                 const engine::GameObject* model, std::vector<engine::GameObject*>* created,
                                 bool scaleOverride) {
    if (objects.empty() || !model) return;
    for (engine::GameObject* old : objects) {
        engine::GameObject* copy = ReplaceBy(old, model, scaleOverride);
        // A null entry in the list yields no copy, so `created` can grow by fewer entries than
        // `objects` holds.
        if (created && copy) created->push_back(copy);
    }
}

}  // namespace kit::ReplaceBy
