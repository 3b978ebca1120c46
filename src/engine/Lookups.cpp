// Lookups by name, path and tag (active objects only, in creation order), resource templates and
// named operations.
#include "engine/EngineImpl.h"

namespace quad::engine {

// Which components of the object have the operation, and their calls, in component order. Kept
// for the next call with the same name on the same object: animation events call the same one
// again and again. It holds while the object has the components it had: they are only ever
// added to, and each class's table is its own for good.
void Engine::Impl::BindOperation(ObjectRecord* r, std::string_view op) {
  BoundOperation& b = boundOperation;
  b.id = r->id;
  b.components = r->components.size();
  b.op.assign(op);
  b.count = 0;
  for (std::size_t i = 0; i < b.components; ++i) {
    const OperationTable* table = r->components[i]->Operations();
    const OperationTable::Call* call = table ? table->Find(op) : nullptr;
    if (!call) continue;
    if (b.count == int(b.calls.size())) {
      b.count = -1;  // too many to keep: looked up every time
      return;
    }
    b.calls[std::size_t(b.count++)] = {std::uint32_t(i), call};
  }
}

bool Engine::Impl::CallOperation(ObjectRecord* r, std::string_view op, bool report, int argument) {
  const std::uint64_t id = r->id;
  const std::size_t n = r->components.size();
  BoundOperation& b = boundOperation;
  if (b.id != id || b.components != n || !SameName(b.op, op)) BindOperation(r, op);
  if (b.count < 0) return CallOperationUnbound(r, op, report, argument);
  const int count = b.count;
  if (count == 1) {  // nearly every call: one component has it, and nothing has run to end the object
    const auto [slot, call] = b.calls[0];
    const std::shared_ptr<Component> c = r->components[slot];
    (*call)(*c, argument);
    return true;
  }
  // An operation may call another and bind that one: these calls are taken first.
  const auto calls = b.calls;
  for (int k = 0; k < count; ++k) {
    ObjectRecord* now = Resolve(id);  // an operation may destroy the object; it stays until the frame ends
    if (!now) break;
    const std::shared_ptr<Component> c = now->components[calls[std::size_t(k)].first];
    (*calls[std::size_t(k)].second)(*c, argument);
  }
  if (count == 0 && report) Report("'" + r->name + "' has no operation '" + std::string(op) + "'");
  return count > 0;
}

bool Engine::Impl::CallOperationUnbound(ObjectRecord* r, std::string_view op, bool report, int argument) {
  bool found = false;
  const std::uint64_t id = r->id;
  const std::size_t n = r->components.size();
  for (std::size_t i = 0; i < n; ++i) {
    ObjectRecord* now = Resolve(id);  // an operation may destroy the object; it stays until the frame ends
    if (!now || i >= now->components.size()) break;
    // Most components have no such operation: only the one called is held on to for the call.
    const OperationTable* table = now->components[i]->Operations();
    const OperationTable::Call* call = table ? table->Find(op) : nullptr;
    if (!call) continue;
    found = true;
    const std::shared_ptr<Component> c = now->components[i];
    (*call)(*c, argument);
  }
  if (!found && report) Report("'" + r->name + "' has no operation '" + std::string(op) + "'");
  return found;
}

}  // namespace quad::engine

namespace quad {

using engine::Cur;
using engine::Impl;
using engine::ObjectRecord;

namespace {

ObjectRecord* FindLive(Impl& I, std::string_view path) {
  const std::size_t cut = path.find('/');
  const std::string_view head = path.substr(0, cut);
  auto named = I.byName.find(head);
  if (named == I.byName.end()) return nullptr;
  for (ObjectRecord* r : named->second) {
    if (!Impl::Live(r)) continue;
    if (cut == std::string_view::npos) return r;
    // "A/B": the active child B of this A; another A may still hold it.
    ObjectRecord* at = r;
    std::string_view rest = path.substr(cut + 1);
    while (at && !rest.empty()) {
      const std::size_t next = rest.find('/');
      const std::string_view segment = rest.substr(0, next);
      rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
      ObjectRecord* child = nullptr;
      for (ObjectRecord* c : at->children)
        if (c->name == segment && Impl::Live(c)) {
          child = c;
          break;
        }
      at = child;
    }
    if (at) return at;
  }
  return nullptr;
}

}  // namespace

Object Find(std::string_view nameOrPath) {
  Impl* I = Cur();
  if (!I || nameOrPath.empty()) return {};
  ObjectRecord* r = FindLive(*I, nameOrPath);
  return r ? Object::FromId(r->id) : Object{};
}

namespace {
// The objects with the tag, in creation order (an empty tag is every untagged object's).
template <class Visit>
void ForTagged(Impl* I, std::string_view tag, Visit visit) {
  if (tag.empty()) {
    for (ObjectRecord* r : I->order)
      if (r->tag.empty() && !visit(r)) return;
    return;
  }
  if (auto it = I->byTag.find(tag); it != I->byTag.end())
    for (ObjectRecord* r : it->second)
      if (!visit(r)) return;
}
}  // namespace

std::vector<Object> FindAllWithTag(std::string_view tag) {
  std::vector<Object> out;
  if (Impl* I = Cur())
    ForTagged(I, tag, [&](ObjectRecord* r) {
      if (Impl::Live(r)) out.push_back(Object::FromId(r->id));
      return true;
    });
  return out;
}

Object FindWithTag(std::string_view tag) {
  Object found;
  if (Impl* I = Cur())
    ForTagged(I, tag, [&](ObjectRecord* r) {
      if (Impl::Live(r)) found = Object::FromId(r->id);
      return !found;
    });
  return found;
}

void RegisterTemplate(std::string name, TemplateBuilder build) {
  if (Impl* I = Cur()) I->templates[std::move(name)] = std::move(build);
}

namespace {
// Finds the template and its pool, remembered for the next call: the same one is asked for again
// and again.
bool LookUpTemplate(Impl& I, std::string_view name) {
  if (I.lastTemplate && SameName(I.lastTemplate->first, name)) return true;
  auto it = I.templates.find(name);
  if (it == I.templates.end()) return false;
  I.lastTemplate = &*it;
  I.lastPool = &I.templatePools[it->first];
  return true;
}
}  // namespace

Object Instantiate(std::string_view templateName) {
  Impl* I = Cur();
  if (!I) return {};
  if (!LookUpTemplate(*I, templateName) || !I->lastTemplate->second) {
    I->Report("Instantiate: no template named '" + std::string(templateName) + "'");
    return {};
  }
  std::vector<std::uint64_t>& pool = *I->lastPool;
  if (ObjectRecord* kept = I->TakeFromPool(pool)) return Object::FromId(kept->id);
  // The whole object tree exists before any of its components wakes up.
  TemplateBuilder build = I->lastTemplate->second;  // a builder may register templates itself
  ++I->deferAwake;
  Object made = build();
  --I->deferAwake;
  if (I->deferAwake == 0) I->FlushAwake();
  if (ObjectRecord* root = I->Resolve(made.Id())) I->RememberAsBuilt(root, pool);
  return made;
}

bool CallOperation(Object object, std::string_view operation) {
  Impl* I = Cur();
  if (!I) return false;
  ObjectRecord* r = I->Resolve(object.Id());
  if (!r) {
    I->Report("CallOperation: '" + std::string(operation) + "' called on an object that is gone");
    return false;
  }
  return I->CallOperation(r, operation, true);
}

}  // namespace quad
