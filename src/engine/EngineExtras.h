// Engine calls beyond the platform interfaces, for backends, tools and tests.
#pragma once

#include <string>
#include <string_view>

#include "platform/Object.h"

namespace quad::engine {

// Remote settings: values set here answer quad::RemoteSetting(key, fallback).
void SetRemoteSetting(std::string key, std::string value);
void ClearRemoteSettings();

// The object that the last pointer release completed a click on (press and release on it);
// none when that release completed no click.
Object LastClickTarget();

// During AudioOut::Play: the name of the object whose audio source plays; empty otherwise.
std::string PlayingObjectName();
// During AudioOut::Play: the place of the playing source among its object's sources; -1 otherwise.
int PlayingSourceIndex();

}  // namespace quad::engine
