// The subfolder header the planted public header includes.
#pragma once
