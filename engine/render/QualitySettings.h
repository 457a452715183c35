#pragma once
#include <string>
#include <vector>

namespace engine {

// What one quality level gives: cheaper levels drop shadows, particles and mesh detail.
struct QualityLevel {
    std::string name;
    bool shadows = true;
    int shadowResolution = 2048;
    float particleBudget = 1.0f;   // share of each particle system's maximum kept
    bool lowDetailMeshes = false;  // meshes with a coarser version draw that one
};

// The renderer's quality level: 0 High, 1 Medium, 2 Low.
class QualitySettings {
public:
    static const std::vector<QualityLevel>& levels();
    static int GetQualityLevel() { return level_; }
    // Out-of-range levels are clamped (with a log line).
    static void SetQualityLevel(int level);
    static const QualityLevel& current() { return levels()[std::size_t(level_)]; }
    static const std::string& currentName() { return current().name; }

    // 0 presents without waiting; 1 waits for the display's refresh.
    static int vSyncCount() { return vSyncCount_; }
    static void SetVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : count; }

private:
    static inline int level_ = 0;
    static inline int vSyncCount_ = 1;
};

}  // namespace engine
