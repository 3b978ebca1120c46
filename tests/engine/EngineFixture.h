// A fresh headless engine with a fixed seed for every test, its log captured, and a probe
// component that writes down its moments.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineExtras.h"
#include "engine/headless/Headless.h"
#include "platform/Component.h"
#include "platform/Engine.h"

namespace quad::engine::test {

using Journal = std::vector<std::string>;

// Records "<name>.<moment>" for each moment it gets.
class Probe : public Component {
 public:
  Probe(std::string name, std::shared_ptr<Journal> journal)
      : name_(std::move(name)), journal_(std::move(journal)) {}
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnPointerClick() override { Note("Click"); }
  const OperationTable* Operations() const override {
    static const auto table = MakeOperations<Probe>({{"Ping", &Probe::Ping}});
    return &table;
  }
  void Ping() { Note("Ping"); }

  std::function<void()> onUpdate;

 protected:
  void Note(const std::string& moment) { journal_->push_back(name_ + "." + moment); }

 private:
  std::string name_;
  std::shared_ptr<Journal> journal_;
};

class EngineTest : public testing::Test {
 protected:
  explicit EngineTest(EngineConfig config = {.seed = 42}) : backend_(std::move(config)) {
    backend_.GetEngine().SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
  }

  // Registers `scenes` (name, builder) and starts the first.
  void Scenes(std::vector<SceneEntry> scenes) {
    const std::string first = scenes.empty() ? std::string() : scenes.front().name;
    SetSceneList(std::move(scenes));
    backend_.Start(first);
  }
  void OneScene(SceneBuilder build) { Scenes({{"Scene", std::move(build)}}); }

  // An object with a probe named like the object.
  Object Probed(const std::string& name, Object parent = {}) {
    Object o = CreateObject(name, parent);
    o.AddComponent<Probe>(name, journal_);
    return o;
  }

  void Frame(double dt = 0.1) { backend_.Step(dt); }
  // The window pixel where a world point is drawn now.
  Vec2 PixelOf(Vec2 world) { return GetEngine().Screen().ToPixels(world, std::nullopt); }
  Engine& GetEngine() { return backend_.GetEngine(); }
  int Errors() { return GetEngine().ReportedErrors(); }
  bool Logged(const std::string& piece) const {
    for (const auto& l : log_)
      if (l.find(piece) != std::string::npos) return true;
    return false;
  }

  HeadlessBackend backend_;
  std::shared_ptr<Journal> journal_ = std::make_shared<Journal>();
  std::vector<std::string> log_;
};

}  // namespace quad::engine::test
