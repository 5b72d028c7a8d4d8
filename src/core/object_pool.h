#pragma once

#include "engine/engine.h"

/// Reusable copies of one template, for things that are shown often and briefly.
template <class T>
class ObjectPool {
public:
    virtual ~ObjectPool() = default;

    /// A negative limit means no limit.
    void Init(Handle<T> original, int sizeLimit, int poolInitialSize, engine::Object* container) {
        objectTemplate = original;
        poolSizeLimit = sizeLimit;
        containerTransform = container;
        totalObjectsInPool.clear();
        availableObjectsInPool.clear();
        for (int i = 0; i < poolInitialSize; ++i) GrowPool();
    }

    /// The copy that has waited longest, activated; empty when all are in use and the limit is reached.
    Handle<T> GetFromPool() {
        if (availableObjectsInPool.empty()) GrowPool();
        if (availableObjectsInPool.empty()) return {};
        const Handle<T> copy = availableObjectsInPool.front();
        availableObjectsInPool.pop_front();
        copy->SetActive(true);
        return copy;
    }

    void ReturnToPool(T* returnedObject) {
        returnedObject->SetActive(false);
        ClearObject(returnedObject);
        availableObjectsInPool.push_back(returnedObject);
    }

    void GrowPool() {
        if (poolSizeLimit >= 0 && engine::Count(totalObjectsInPool) >= poolSizeLimit) return;
        const Handle<T> copy = engine::Instantiate(objectTemplate, containerTransform);
        totalObjectsInPool.push_back(copy);
        ReturnToPool(copy);
    }

    std::vector<Handle<T>> totalObjectsInPool;
    std::deque<Handle<T>> availableObjectsInPool;

protected:
    /// Resets a copy that comes back.
    virtual void ClearObject(T* objectToClear) = 0;

    int poolSizeLimit = -1;
    Handle<T> objectTemplate;
    Handle<engine::Object> containerTransform;
};
