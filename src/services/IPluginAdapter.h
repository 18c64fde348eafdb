#pragma once
// An adapter around an outside service, made and started once by the plug-in manager.
namespace Corvane::Utility {

class IPluginAdapter {
public:
    virtual ~IPluginAdapter() = default;
    virtual void Initialize() = 0;
};

}  // namespace Corvane::Utility
